/*
 * Keeps one program-wide set of snapshot functions, created empty on first use and replaced whole
 * by a later install.
 */
#include "document/ObjectSnapshot.h"

namespace stikora {
namespace {

TObjectSnapshots& Installed() {
  static TObjectSnapshots snapshots;
  return snapshots;
}

}  // namespace

void SetObjectSnapshots(TObjectSnapshots snapshots) { Installed() = std::move(snapshots); }

const TObjectSnapshots& ObjectSnapshots() { return Installed(); }

}  // namespace stikora
