#pragma once
// The progress display that the view-template preloader writes while it runs: the title page implements it and
// registers a finder while it is open. Without a finder (or when it answers none) nothing is written.

#include <functional>
#include <string_view>

class IPreloadProgress {
public:
    virtual ~IPreloadProgress() = default;
    virtual void SetProgressBarVisible(bool visible) = 0;
    // 0 to 1.
    virtual void SetProgressFill(float fill) = 0;
    virtual void SetProgressTitle(std::string_view text) = 0;
    virtual void SetProgressPercent(std::string_view text) = 0;
};

class PreloadProgress {
public:
    using Finder = std::function<IPreloadProgress*()>;
    // Replaces the finder; none clears it.
    static void SetFinder(Finder finder);
    // The display open now, or none.
    static IPreloadProgress* Find();

private:
    static Finder& Current();
};
