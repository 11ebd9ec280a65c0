// The command-line tool.
#include <QGuiApplication>
#include <cstdio>

#include "app/main/CliLabelCommands.h"
#include "app/main/CliOptions.h"
#include "app/main/CliPictureCommands.h"
#include "app/main/CliPrintCommand.h"
#include "base/Language.h"

#include "app/main/CliServeCommand.h"
#include "base/UserPrompt.h"
#include "document/SettingsFile.h"
#include "labelfile/LabelFile.h"
#include "Version.h"

namespace {

// Answers the port layer's questions from the command line: messages go to stderr, a retry
// question is answered Yes as many times as --retries allows.
class TCliPrompt final : public stikora::TUserPrompt {
 public:
  explicit TCliPrompt(int retries) : retriesLeft_(retries) {}
  // Only Yes/No questions use up the retry count; for other button sets the message is printed and
  // Ok is returned at once.
  Answer Ask(const QString& caption, const QString& text, Buttons buttons, Icon) override {
    std::fprintf(stderr, "stikora-cli: %s: %s\n", caption.toLocal8Bit().constData(), text.toLocal8Bit().constData());
    if (buttons != Buttons::YesNo) return Answer::Ok;
    if (retriesLeft_ <= 0) return Answer::No;
    // With a count of 2, the first two Yes/No questions get Yes and the third gets No.
    --retriesLeft_;
    return Answer::Yes;
  }

 private:
  // Yes answers still left. The count is never refilled, so one prompt object shares it among all
  // the questions it is asked.
  int retriesLeft_;
};

}  // namespace

int main(int argc, char** argv) {
  // Label objects measure and draw text, which needs a GUI application; no screen is used.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt picks its platform plugin while this object is constructed, so the variable has to be set
  // before it. A platform already chosen in the environment is kept.
  QGuiApplication app(argc, argv);
  stikora::InstallLabelFileWriter();
  stikora::InstallObjectSnapshots();
  // Messages in the designer's language: its settings' choice, else the desktop's.
  stikora::SetLanguageIndex(stikora::ProgramLanguageIndex());
  // The list starts with the program name, so the parser looks for a command at index 1.
  const stikora::TCliOptions opts = stikora::ParseCliOptions(QCoreApplication::arguments());
  switch (opts.action) {
    case stikora::TCliOptions::Action::Version:
      std::printf("stikora-cli %s\n", stikora::kVersion);
      return 0;
    case stikora::TCliOptions::Action::Help: {
      const QString help = opts.helpCommand.isEmpty() ? stikora::CliUsage() : stikora::CliCommandHelp(opts.helpCommand);
      std::fputs(help.toLocal8Bit().constData(), stdout);
      return 0;
    }
    case stikora::TCliOptions::Action::Send: {
      TCliPrompt prompt(opts.retries);
      return stikora::RunSend(opts, prompt);
    }
    case stikora::TCliOptions::Action::Info:
      return stikora::RunInfo(opts);
    case stikora::TCliOptions::Action::Build:
      return stikora::RunBuild(opts);
    case stikora::TCliOptions::Action::Print: {
      TCliPrompt prompt(opts.retries);
      return stikora::RunPrint(opts, prompt);
    }
    case stikora::TCliOptions::Action::Render: {
      // Rendering gets no retries, so a Yes/No question is answered No.
      TCliPrompt prompt(0);
      return stikora::RunRender(opts, prompt);
    }
    case stikora::TCliOptions::Action::Barcode:
      return stikora::RunBarcode(opts);
    case stikora::TCliOptions::Action::Serve:
      return stikora::RunServe(opts);
    case stikora::TCliOptions::Action::PrintWorker:
      // Each call builds its own prompt from the job's options, so one job cannot use up the
      // retries of another.
      return stikora::RunPrintWorker([](const stikora::TCliOptions& job, const std::function<bool()>& keepGoing) {
        TCliPrompt prompt(job.retries);
        return stikora::RunPrint(job, prompt, keepGoing);
      });
    case stikora::TCliOptions::Action::Error:
      // The message and the whole usage go to standard error with status 2, whereas requested help
      // goes to standard output with status 0.
      std::fprintf(stderr, "stikora-cli: %s\n%s", opts.error.toLocal8Bit().constData(),
                   stikora::CliUsage().toLocal8Bit().constData());
      return 2;
  }
  // Each action returns inside the switch; this line covers a value outside the enumeration.
  return 2;
}
