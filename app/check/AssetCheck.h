// AssetCheck: the files of a pack that the game reads only when it shows or plays them, tried now
// the way the game would: every font the pack names is opened (GameCanvas.Fonts, RichTextFonts),
// every picture in sprites/ is read and decoded (its header's size checked first), and every
// sound the pack names is decoded (GameCanvas.Music, Sounds). Each one that would fail, or is not
// there, becomes an error naming its file; the game itself would go on with a default font, a
// stand-in picture or silence, which an author might not notice.
//
// Pictures and sounds are decoded on a few threads, since a pack holds megabytes of them; the
// errors come out in file order whatever the threads' timing.
#pragma once

#include "app/PackLoad.h"
#include "base/Log.h"
#include "platform/SdlPlatform.h"

namespace qm::app::check {

// Appends the asset errors of `loaded` to `out`. Sounds are only looked for, not decoded, when the
// platform's mixer did not open (nothing could decode them).
void CheckAssets(const LoadedPack& loaded, SdlPlatform& platform, Log& out);

}  // namespace qm::app::check
