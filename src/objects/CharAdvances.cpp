#include "objects/CharAdvances.h"

#include <QFontMetrics>
#include <QHash>
#include <optional>
#include <utility>

namespace stikora {
namespace {

// More fonts or measurements than this start the store afresh, so that it cannot grow without
// end.
constexpr size_t kMaxFonts = 64;
constexpr qsizetype kMaxKept = 8192;

struct TStore {
  std::vector<std::pair<QFont, QHash<QString, int>>> Fonts;
  qsizetype Count = 0;
};

QHash<QString, int>& AdvancesOf(TStore& store, const QFont& font) {
  for (auto& [kept, advances] : store.Fonts)
    if (kept == font && kept.hintingPreference() == font.hintingPreference() && kept.kerning() == font.kerning())
      return advances;
  if (store.Fonts.size() >= kMaxFonts || store.Count > kMaxKept) {
    store.Fonts.clear();
    store.Count = 0;
  }
  return store.Fonts.emplace_back(font, QHash<QString, int>()).second;
}

}  // namespace

std::vector<int> CharAdvances(const QFont& font, const QStringList& chars) {
  // Never destroyed: fonts must not outlive the application object.
  thread_local TStore* store = new TStore;
  QHash<QString, int>& advances = AdvancesOf(*store, font);
  std::optional<QFontMetrics> metrics;
  std::vector<int> out;
  out.reserve(static_cast<size_t>(chars.size()));
  for (const QString& c : chars) {
    auto it = advances.constFind(c);
    if (it == advances.cend()) {
      if (!metrics) metrics.emplace(font);
      it = advances.insert(c, metrics->horizontalAdvance(c));
      ++store->Count;
    }
    out.push_back(*it);
  }
  return out;
}

}  // namespace stikora
