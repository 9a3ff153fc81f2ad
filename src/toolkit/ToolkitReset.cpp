// The toolkit's reset.
#include "toolkit/ToolkitReset.hpp"

#include "toolkit/FontCache.hpp"
#include "toolkit/Frame.hpp"
#include "toolkit/ListItems.hpp"
#include "toolkit/Sheet.hpp"

// Resets the toolkit's shared state group by group, frames first and fonts last.
void ResetToolkit()
{
    Frame::ResetFrameState();
    Sheet::ResetSheetState();
    ListItems::ResetSharedState();
    FontCache::ReleaseAll();
}
