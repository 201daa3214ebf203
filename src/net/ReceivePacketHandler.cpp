#include "net/ReceivePacketHandler.h"

#include "net/MessageDump.h"
#include "net/MessageJson.h"

#include "app/UIManager.h"
#include "app/UtilLocks.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/PopupMessage.h"

#include <memory>
#include <optional>
#include <string>

namespace ReceivePacketHandler {
namespace {

HandlerTable& Table() {
    static HandlerTable table;
    return table;
}

// Lowers the request lock when it goes, however the handler left.
struct LockRelease {
    bool Marked = false;
    ~LockRelease() {
        if (Marked) {
            util::HideLockPacketPopup();
        }
    }
};

void ShowMissingHandlerBox(const std::string& text) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    if (MessageBoxConfirm* box = ui->PushPopup<MessageBoxConfirm>()) {
        box->Setup(MessageBoxConfirm::MessageBoxType::Ok, text);
    }
}

// Calls the handler with a filled message; the reply's code and error text travel beside it.
void Deliver(const Qorvel::MessageClass& info, const CommandMethodInfo& method, Qorvel::ResponseHeader& message,
             std::string_view replyId, Qorvel::ProtocolEnum::ResultCode code,
             const std::optional<std::string>& error, const std::string& codeText) {
    LockRelease release{info.LockPacket};
    const std::string errorMessage = error.value_or(std::string());
    if (method.MessageOnly) {
        if (code != Qorvel::ProtocolEnum::ResultCode::Success) {
            PopupMessage::Show("ErrorId : " + std::string(replyId) + ", " + errorMessage);
            return;
        }
    } else if (engine::Log::Enabled()) {
        DispatchLog.Info(fmt::format("{}:{}:{}", message.Id, codeText,
                                     util::LogObjValueRecursively(info.Write(message), info.Id)));
    }
    method.MethodDelegate(message, code, errorMessage);
}

// The reply class of that name and its handler; false (logged, the lock lowered, a box in a batch) without one.
bool FindHandler(std::string_view id, bool inBatch, const Qorvel::MessageClass*& info,
                 const CommandMethodInfo*& method) {
    info = Qorvel::MessageRegistry::Find(id);
    if (info && info->Kind != Qorvel::MessageKind::Response) {
        info = nullptr;
    }
    method = info ? Table().Find(info->Id) : nullptr;
    if (method) {
        return true;
    }
    const std::string text = fmt::format("Not Found Protocol Handler {}", info ? info->Id : std::string_view());
    DispatchLog.Error(text);
    util::HideLockPacketPopup();
    if (inBatch) {
        ShowMissingHandlerBox(text);
    }
    return false;
}

void Dispatch(const Qorvel::ResponseHeader& envelope, bool inBatch) {
    const Qorvel::MessageClass* info = nullptr;
    const CommandMethodInfo* method = nullptr;
    if (!FindHandler(envelope.Id, inBatch, info, method)) {
        return;
    }
    std::unique_ptr<Qorvel::ResponseHeader> message = info->Create();
    if (envelope.ExtensionData.is_object()) {
        info->Fill(*message, envelope.ExtensionData);
    }
    Deliver(*info, *method, *message, envelope.Id, envelope.ResultCode, envelope.ErrorMessage,
            envelope.ResultCodeText());
}

// The one key a reply text is first read for.
struct ReplyId {
    std::string Id;
};
QORVEL_RECORD(ReplyId, QORVEL_FIELD(Id))

} // namespace

namespace detail {

void LogTaskFault(std::string_view id, std::exception_ptr fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& error) {
        DispatchLog.Error(fmt::format("handler of {} failed: {}", id, Qorvel::RedactSecrets(error.what())));
    } catch (...) {
        DispatchLog.Error(fmt::format("handler of {} failed", id));
    }
}

} // namespace detail

const CommandMethodInfo* HandlerTable::Find(std::string_view id) const {
    auto it = _Command_Items.find(id);
    return it == _Command_Items.end() ? nullptr : &it->second;
}

void HandlerTable::Insert(std::string_view id, CommandMethodInfo info) {
    if (!_Command_Items.try_emplace(std::string(id), std::move(info)).second) {
        DispatchLog.Warning(fmt::format("conflict packet handler : {}", id));
    }
}

void Register_RecvHandlers(std::span<const Registration> registrations) {
    Qorvel::RegisterEnvelopeClasses();
    HandlerTable table;
    table.Add(&ReceivePacketHandler::ResponseHeader);
    table.Add(static_cast<void (*)(CommonResponse&)>(&ReceivePacketHandler::Receive_LocalPacket));
    for (Registration registration : registrations) {
        if (registration) {
            registration(table);
        }
    }
    Table() = std::move(table);
}

void Register_RecvHandlers(std::initializer_list<Registration> registrations) {
    Register_RecvHandlers(std::span<const Registration>(registrations.begin(), registrations.size()));
}

const HandlerTable& Handlers() {
    return Table();
}

void Receive_LocalPacket(const Qorvel::ResponseHeader& envelope) {
    Dispatch(envelope, false);
}

engine::Result<void> Receive_LocalPacketText(std::string_view text) {
    if (!Qorvel::StartsJsonObject(text)) {
        return engine::MakeError("the reply is not a JSON object");
    }
    ReplyId head;
    if (engine::Result<engine::ReadReport> read = engine::ReadJson(text, head, engine::ReadOptions{.Source = "reply", .LogIssues = false});
        !read) {
        return std::move(read).TakeError();
    }
    const Qorvel::MessageClass* info = nullptr;
    const CommandMethodInfo* method = nullptr;
    if (!FindHandler(head.Id, false, info, method)) {
        return {};
    }
    engine::Result<std::unique_ptr<Qorvel::ResponseHeader>> decoded = info->Decode(text);
    if (!decoded) {
        return std::move(decoded).TakeError();
    }
    Qorvel::ResponseHeader& message = *decoded.Value();
    // The message holds its constructor's envelope values; the reply's own go beside it.
    const Qorvel::ProtocolEnum::ResultCode code = message.ResultCode;
    const std::string codeText = message.ResultCodeText();
    const std::optional<std::string> error = std::move(message.ErrorMessage);
    message.Id = std::string(info->Id);
    message.ResultCode = Qorvel::ProtocolEnum::ResultCode::Success;
    message.ErrorMessage.reset();
    message.UnknownResultCodeText.clear();
    Deliver(*info, *method, message, head.Id, code, error, codeText);
    return {};
}

void Receive_LocalPacket(CommonResponse& batch) {
    for (const Qorvel::ResponseHeader& envelope : batch.responseList) {
        Dispatch(envelope, true);
    }
}

void ResponseHeader(Qorvel::ResponseHeader&) {}

} // namespace ReceivePacketHandler
