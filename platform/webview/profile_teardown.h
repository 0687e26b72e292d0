#pragma once
// Waits until the engine's network thread has torn down the profiles deleted before.
//
// Threading: user-interface thread only.
#include <QString>

namespace webview {

// `folder` is the deleted profile's: what the engine keeps on disk meanwhile goes there.
void AwaitProfileTeardown(const QString& folder);

}  // namespace webview
