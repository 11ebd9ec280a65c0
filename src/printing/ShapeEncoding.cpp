// Lines, boxes, ellipses, images and reverse areas.
#include <algorithm>
#include <cmath>

#include "document/LabelDocument.h"
#include "objects/OAHVLine.h"
#include "objects/OAImage.h"
#include "objects/OAInvertArea.h"
#include "objects/OALine.h"
#include "objects/OAShapeControl.h"
#include "printing/EncodeJob.h"
#include "printing/ObjectCommands.h"
#include "printing/PrintContext.h"
#include "printing/PrintCopies.h"
#include "printing/PrinterUnits.h"
#include "printing/RenderMemo.h"

namespace stikora {
namespace {

// A stored clearance this large after a horizontal line is taken as the smallest one.
constexpr int kClearanceWrapLimit = 60000;
// Line end points are placed on a fixed 96-pixel inch.
constexpr double kLinePlacementPpi = 96.0;

int LineThickness(const TEncodeJob& job, double mmLineWidth) {
  // A very thin line still prints: 0.05 mm at 8 dots per mm rounds to 0 and is raised to 1.
  return std::max(RoundDots(mmLineWidth * job.DotsPerMm), 1);
}

// Rectangles, ellipses and images propose the paper below their box.
void ProposeBoxClearance(const TEncodeJob& job, const TOASizedControl& o) {
  // Top and height are rounded separately, just as EncodeShape sends them. With 800 paper dots, a
  // top of 80 and a height of 160, the proposal is 560.
  job.ProposeClearance(job.PaperDots() - job.FromMm(o.AbsTop()) - job.FromMm(o.AbsHeight()));
}

}  // namespace

bool DownloadSlopedLine(const TEncodeJob& job, const TOALine& line) {
  return job.Download(LinePrintBitmap(line, job.Dpi), line);
}

// EncodeShape tests the same rectangle condition. The two must stay in step, or it would place a
// graphic that was never downloaded.
bool DownloadShape(const TEncodeJob& job, const TOAFramedShape& shape) {
  // Hollow rectangles are drawn by the printer ("X").
  if (shape.ObjStyle() == osRectangle && shape.Fill() != 1) return true;
  return job.Download(ShapePrintBitmap(shape, job.Dpi), shape);
}

bool DownloadImage(const TEncodeJob& job, const TOACustomImage& image) {
  const TImagePrintInputs in =
      TImagePrintInputs::Of(image, job.At100(image.Width()), job.At100(image.Height()), job.Dpi);
  // The inputs hold the size at 100 percent, so while keeping is on, an unchanged image on the
  // next label gets its earlier picture back.
  return job.Download(job.Ctx.Renderings().ImagePicture(image, in), image);
}

bool EncodeSlopedLine(const TEncodeJob& job, const TOALine& line) {
  const double zoom = job.Doc.ZoomPercent() > 0 ? job.Doc.ZoomPercent() : 100;
  // Takes the zoom out of a screen position before scaling it to dots: pixel 192 at zoom 200 is
  // one inch, so 203 dots at 203 dpi. A zoom of 0 or less counts as 100, which also avoids
  // dividing by zero.
  auto place = [&](int px) { return RoundDots(job.Dpi * px / kLinePlacementPpi * 100.0 / zoom); };
  const int x = place(line.Left());
  const int y = place(line.Top());
  // The lowest end point sets the clearance directly (tenths of a millimetre at 8 dots per mm).
  const int lowest = std::max(job.FromMm(line.AbsStartY()), job.FromMm(line.AbsEndY())) + job.OffsetY;
  job.SetClearance(RoundDots(job.Doc.PageSetup().PaperHeight - lowest / 8.0 * 10.0));
  return job.PlaceGraphic(x, y, line);
}

bool EncodeHVLine(const TEncodeJob& job, const TOAHVLine& line) {
  const int t = LineThickness(job, line.MMLineWidth());
  // Half the thickness is subtracted across the line's direction, so the stroke is centred on the
  // stored coordinate. Ties go to even: a thickness of 1 gives 0, and 3 gives 2.
  const int half = RoundDots(t / 2.0);
  const double paper = job.Doc.PageSetup().PaperHeight;
  if (line.LineFlag() == 2) {
    const double top = std::min(line.AbsStartY(), line.AbsEndY());
    const int x = job.FromMm(line.AbsStartX()) - half;
    const int y = job.FromMm(top);
    job.ProposeClearance(RoundDots((paper - 10.0 * top) * job.DotsPerMm / 10.0));
    return LineCommand(job.Ctx, job.PortKind, x + job.OffsetX, y + job.OffsetY, t,
                       job.FromMm(std::abs(line.AbsStartY() - line.AbsEndY())));
  }
  if (line.LineFlag() == 3) {
    const int x = job.FromMm(std::min(line.AbsStartX(), line.AbsEndX()));
    const int y = job.FromMm(line.AbsStartY()) - half;
    // The paper left below the line, in dots. With paper 1000, the line at 50 mm, a width of 0.5
    // mm and 8 dots per mm, half is 2 and the result is (495 × 8 - 20) / 10 = 394.
    job.ProposeClearance(
        RoundDots(((paper - 10.0 * (line.AbsStartY() + line.MMLineWidth())) * job.DotsPerMm - 10.0 * half) / 10.0));
    // Looks at the clearance stored in the document, so it has to come after the proposal above.
    if (job.Doc.BottomClearance() > kClearanceWrapLimit) job.SetClearance(TEncodeJob::kMinClearance);
    return LineCommand(job.Ctx, job.PortKind, x + job.OffsetX, y + job.OffsetY,
                       job.FromMm(std::abs(line.AbsStartX() - line.AbsEndX())), t);
  }
  // Other LineFlag values send nothing, leave the clearance alone and count as success.
  return true;
}

bool EncodeShape(const TEncodeJob& job, const TOAFramedShape& shape) {
  const int x = job.FromMm(shape.AbsLeft());
  const int y = job.FromMm(shape.AbsTop());
  if (shape.ObjStyle() == osRectangle && shape.Fill() != 1) {
    // A rectangle whose Fill is neither 0 nor 1 is skipped without failing the job, and it
    // proposes no clearance.
    if (shape.Fill() != 0) return true;
    ProposeBoxClearance(job, shape);
    const int thickness = LineThickness(job, shape.MMLineWidth());
    return BoxCommand(job.Ctx, job.PortKind, x + job.OffsetX, y + job.OffsetY, thickness,
                      job.FromMm(shape.AbsWidth()), job.FromMm(shape.AbsHeight()));
  }
  ProposeBoxClearance(job, shape);
  // PlaceGraphic is given the position without the job's offsets, whereas the direct box command
  // above has them added by hand.
  return job.PlaceGraphic(x, y, shape);
}

bool EncodeImage(const TEncodeJob& job, const TOACustomImage& image) {
  // The clearance is proposed before the graphic is placed, whether or not placing it succeeds.
  ProposeBoxClearance(job, image);
  return job.PlaceGraphic(job.FromMm(image.AbsLeft()), job.FromMm(image.AbsTop()), image);
}

// Sent as a box command with the fixed reverse-area thickness, so it needs no download. Unlike the
// other encoders here, it never touches the clearance, so an area reaching below the other objects
// does not change it.
bool EncodeInverseArea(const TEncodeJob& job, const TOAInvertArea& area) {
  return BoxCommand(job.Ctx, job.PortKind, job.FromMm(area.AbsLeft()) + job.OffsetX,
                    job.FromMm(area.AbsTop()) + job.OffsetY, kReverseAreaThickness, job.FromMm(area.AbsWidth()),
                    job.FromMm(area.AbsHeight()));
}

}  // namespace stikora
