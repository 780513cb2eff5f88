#pragma once

namespace Content {

// The measures the run's windows (start, results, the coin counter over them) are laid out with.

// The height in screen pixels of the banner along the bottom of the screen: a standard banner is 50
// points high, whatever the screen's width. The windows stand above it, so that no ad hides what a
// player must tap or read.
float BottomBannerHeight();

// Screen pixels per design pixel. The windows are drawn for a portrait phone 1080 pixels wide with
// the banner under them; they follow the screen's width, and shrink further on a screen too short
// for that width (a tablet, a window resized wide), so that they still fit above the banner.
float WindowScale();

}  // namespace Content
