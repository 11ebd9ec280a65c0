#include "objects/TextFont.h"

#include <QStringList>
#include <algorithm>

namespace stikora {
namespace {

// Free stand-ins for the faces labels are drawn with, best first. The last entry of each row
// is what a standard installation here has (fonts-liberation2, fonts-wqy-zenhei).
struct TFaceRow {
  const char* face;  // UTF-8
  const char* substitutes;  // comma separated
};
constexpr TFaceRow kFaces[] = {
    {"Arial", "Liberation Sans,Arimo"},
    {"Arial Narrow", "Liberation Sans Narrow,Liberation Sans"},
    {"Tahoma", "DejaVu Sans,Liberation Sans"},
    {"Verdana", "DejaVu Sans,Liberation Sans"},
    {"Times New Roman", "Liberation Serif,Tinos"},
    {"Courier New", "Liberation Mono,Cousine"},
    {"Courier", "Liberation Mono"},
    {"宋体", "AR PL UMing CN,Noto Serif CJK SC,WenQuanYi Zen Hei"},
    {"宋體", "AR PL UMing TW,Noto Serif CJK TC,WenQuanYi Zen Hei"},
    {"新宋体", "AR PL UMing CN,Noto Serif CJK SC,WenQuanYi Zen Hei"},
    {"SimSun", "AR PL UMing CN,Noto Serif CJK SC,WenQuanYi Zen Hei"},
    {"NSimSun", "AR PL UMing CN,Noto Serif CJK SC,WenQuanYi Zen Hei"},
    {"黑体", "Noto Sans CJK SC,WenQuanYi Zen Hei"},
    {"SimHei", "Noto Sans CJK SC,WenQuanYi Zen Hei"},
    {"隶书", "AR PL UKai CN,WenQuanYi Zen Hei"},
    {"LiSu", "AR PL UKai CN,WenQuanYi Zen Hei"},
    {"楷体_GB2312", "AR PL UKai CN,WenQuanYi Zen Hei"},
    {"楷体", "AR PL UKai CN,WenQuanYi Zen Hei"},
    {"KaiTi", "AR PL UKai CN,WenQuanYi Zen Hei"},
    {"仿宋_GB2312", "AR PL UMing CN,WenQuanYi Zen Hei"},
    {"仿宋", "AR PL UMing CN,WenQuanYi Zen Hei"},
    {"幼圆", "WenQuanYi Zen Hei"},
    {"微软雅黑", "Noto Sans CJK SC,WenQuanYi Zen Hei"},
    {"细明体", "AR PL UMing TW,WenQuanYi Zen Hei"},
    {"新細明體", "AR PL UMing TW,WenQuanYi Zen Hei"},
    {"MingLiU", "AR PL UMing TW,WenQuanYi Zen Hei"},
};

}  // namespace

bool HasHandDrawnUnderline(const QString& faceName) { return faceName == QStringLiteral("隶书"); }

void InstallFaceSubstitutes() {
  static const bool installed = [] {
    for (const TFaceRow& row : kFaces)
      QFont::insertSubstitutions(QString::fromUtf8(row.face),
                                 QString::fromUtf8(row.substitutes).split(QLatin1Char(',')));
    return true;
  }();
  Q_UNUSED(installed);
}

QFont MakeDrawingFont(const TTextFont& font, int pixelSize, int stretch) {
  InstallFaceSubstitutes();
  QFont f(font.FaceName);
  f.setPixelSize(std::max(1, pixelSize));
  f.setStretch(std::clamp(stretch, 1, 4000));
  f.setBold(font.Bold());
  f.setItalic(font.Italic());
  f.setUnderline(font.Underline() && !HasHandDrawnUnderline(font.FaceName));
  f.setStrikeOut(font.StrikeOut());
  f.setKerning(false);  // advances are placed one by one
  f.setStyleStrategy(QFont::NoAntialias);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

}  // namespace stikora
