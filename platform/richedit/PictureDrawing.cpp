#include "PictureDrawing.h"

namespace {

// A zoom the view computes as 1.0 may come back through its sizes as 1.0000001.
constexpr double kScaleTolerance = 1e-6;

}  // namespace

PictureRendition ChooseRendition(const PictureTarget& target, bool outlineLoads)
{
    if (!outlineLoads) {
        return PictureRendition::Bitmap;
    }
    const bool enlarged = target.zoom > 1.0 + kScaleTolerance
        || target.devicePixelRatio > 1.0 + kScaleTolerance;
    return target.paper || enlarged ? PictureRendition::Outline : PictureRendition::Bitmap;
}
