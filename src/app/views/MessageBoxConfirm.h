#pragma once
// The OK / OK-Cancel box. Pushed on a stack, then filled once, either for callbacks:
//
//   if (auto* box = UIManager::Instance()->PushPopup<MessageBoxConfirm>()) {
//       box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, "상점_구매확인", [] { Buy(); });
//   }
//
// or for an awaited answer: `auto answer = co_await box->ShowAsync(MessageBoxType::OkCancel, text);`.
// The message of Setup is a string-table key (a text that is no key shows itself, with the look-up's warning);
// the message of ShowAsync and every title are shown as given. The button labels and the default title follow
// the client's language. An awaited box that goes away without an answer (the back action, a cleared stack)
// answers Cancel.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"

#include "engine/Task.h"
#include "engine/assets/ViewBinding.h"

#include <functional>
#include <string_view>
#include <type_traits>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class MessageBoxConfirm : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_OK_Popup"};

    enum class MessageBoxType { OkCancel = 0, Ok = 1 };
    using OnClick = std::function<void()>;

    engine::Text* titleMessage = nullptr;
    engine::Text* textMessage = nullptr;
    engine::Text* textBtnConfirm = nullptr;
    engine::Text* textBtnCancel = nullptr;
    // What the buttons run when no awaited answer is pending.
    OnClick onClickOK;
    OnClick onClickCancel;

    MessageBoxConfirm() = default;
    // A copy is an unfilled box bound to the same nodes (remapped into a copied tree); no callbacks, no wait.
    MessageBoxConfirm(const MessageBoxConfirm& other);

    static void DescribeBindings(engine::ViewBindings<MessageBoxConfirm>& b);

    // Fills the box for callbacks: labels of the client's language, the message looked up, the title when
    // given (else the default title), the close and cancel buttons only for OkCancel; forgets any pending wait.
    void Setup(MessageBoxType type, std::string_view message, OnClick onClickOK = {}, OnClick onClickCancel = {},
               std::string_view title = {});
    // Fills the box as Setup does, with the message shown as given and no callbacks run, and answers Ok or Cancel
    // once a button (or the box's going away) decides.
    engine::Task<MessageBoxResult> ShowAsync(MessageBoxType type, std::string_view message,
                                             std::string_view title = {});
    // Korean (0): "확인", "취소", "안내"; any other language: "Confirm", "Cancel", "Information".
    void SetLangType(int language);
    template <class Language>
    requires std::is_enum_v<Language>
    void SetLangType(Language language) { SetLangType(static_cast<int>(language)); }

    // With a pending wait: answers Ok (a wait already answered keeps its answer); otherwise runs onClickOK.
    // Then closes; a popup that the callback pushes opens above the closing box.
    void Click_OK();
    // As Click_OK, with Cancel and onClickCancel.
    void Click_Cancel();

    // Whether the close and cancel buttons show.
    bool CancelShown() const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnPop() override;
    void OnClear() override;

private:
    void Fill(MessageBoxType type, std::string_view title);
    void Answer(MessageBoxResult result, const OnClick& callback);
    // A pending wait of a box that goes away unanswered gets Cancel.
    void CancelPendingWait();
    // On its stack and not closing.
    bool IsOpen() const;

    engine::SceneObject* _goCancel = nullptr;
    engine::SceneObject* _goClose = nullptr;
    // Counts the fills, so that a click that led to a new fill of this box does not close it.
    unsigned _fills = 0;
};
