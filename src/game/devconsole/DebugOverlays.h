#pragma once
// The debug layer's tools: the toggle that shows and hides the debug objects (the console window among them) with
// F12 or one drag through the four corners of the screen, the frame-rate label, and the small commands "time.*",
// "bg.a" and "fps.*". Main thread only.

#include "game/devconsole/DevConsole.h"

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace DC {

class UIDebugObject : public engine::Component {
public:
    // One step of the hidden sequence: the pointer lies left of (or right of) `_Pos.x` and above (or below)
    // `_Pos.y`, in screen fractions from the lower left, the point itself included.
    struct DebugConsoleTouchDrawingPos {
        engine::Vector2 _Pos;
        bool _IsXLeft = true;
        bool _IsYUp = false;
        bool Holds(engine::Vector2 fraction) const;
    };

    static constexpr float CornerReach = 0.2f;
    // Lower left, upper left, upper right, lower right: each within 0.2 of its two edges.
    static std::vector<DebugConsoleTouchDrawingPos> CornerSequence();

    std::vector<engine::SceneObject*> debugObjects;

    // Flips each debug object on its own.
    void Toggle();
    int CompletedSteps() const { return _curCheckDebugConsoleOpenPosIndex; }

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<DebugConsoleTouchDrawingPos> _arrDebugConsoleOpenPos = CornerSequence();
    int _curCheckDebugConsoleOpenPosIndex = 0;
};

class ShowFPS : public engine::Component {
public:
    static const TypeInfo& Type();
    static std::vector<Declaration> ConsoleCommands();

    engine::Text* text = nullptr;
    float m_refreshTime = 0.5f;

    float Fps() const { return _fps; }
    // "FPS: " and the rate with at most one decimal, none when it would be 0.
    static std::string Format(float fps);

protected:
    void Update() override;

private:
    double _lastInterval = 0;
    float _frames = 0;
    float _fps = 0;
    std::string _localstr;
};

// "time.utcnow", "time.now", "time.today".
class SampleCommand {
public:
    static std::vector<Declaration> ConsoleCommands();
};

// "shader.lod": the global shader level-of-detail limit.
class CommandPerformanceTest {
public:
    static std::vector<Declaration> ConsoleCommands();
};

// "postprocess": flips each active camera's post-processing volume and layer.
class LobbyDefine {
public:
    class PostProcessing {
    public:
        static void Toggle();
        static std::vector<Declaration> ConsoleCommands();
    };
};

// "ts": the advert service's mediation test suite.
class GoogleMobileAdTestSuite {
public:
    void ShowMediationTestSuite();
    // Subscribes HandleMediationTestSuiteDismissed to the suite's closing; nothing calls it.
    void SubscribeMediationTestSuiteDismissed();
    static void HandleMediationTestSuiteDismissed();
};

// "bg.a": the alpha of a background image.
class SampleCommandMono : public engine::Component {
public:
    static const TypeInfo& Type();
    static std::vector<Declaration> ConsoleCommands();
    engine::Image* image = nullptr;
};

} // namespace DC
