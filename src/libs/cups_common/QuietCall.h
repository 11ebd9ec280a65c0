#pragma once
// Runs spooler requests without disturbing the calling program's own CUPS client state.
#include <functional>

namespace stikora::cups {

// Runs `work` on a thread of its own whose CUPS client settings copy the caller's server, port,
// user and encryption, but which never asks for a password: a request the server wants
// credentials for fails instead of prompting on the terminal. The caller's last error and
// connection stay as they were.
void RunQuietly(const std::function<void()>& work);

// RunQuietly for work with a result.
template <class Result>
Result QuietCall(const std::function<Result()>& work) {
  Result result{};
  RunQuietly([&] { result = work(); });
  return result;
}

}  // namespace stikora::cups
