#include "net/ReceivePacketHandler.h"

#include "net/MessageDump.h"
#include "net/MessageJson.h"

#include "app/UIManager.h"
#include "app/UtilLocks.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/PopupMessage.h"

#include <memory>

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

void Dispatch(const Qorvel::ResponseHeader& envelope, bool inBatch) {
    const Qorvel::MessageClass* info = Qorvel::MessageRegistry::Find(envelope.Id);
    if (info && info->Kind != Qorvel::MessageKind::Response) {
        info = nullptr;
    }
    const CommandMethodInfo* method = info ? Table().Find(info->Id) : nullptr;
    if (!method) {
        const std::string text = fmt::format("Not Found Protocol Handler {}", info ? info->Id : std::string_view());
        DispatchLog.Error(text);
        util::HideLockPacketPopup();
        if (inBatch) {
            ShowMissingHandlerBox(text);
        }
        return;
    }
    std::unique_ptr<Qorvel::ResponseHeader> message = info->Create();
    if (envelope.ExtensionData.is_object()) {
        info->Fill(*message, envelope.ExtensionData);
    }
    LockRelease release{info->LockPacket};
    const std::string errorMessage = envelope.ErrorMessage.value_or(std::string());
    if (method->MessageOnly) {
        if (envelope.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
            PopupMessage::Show("ErrorId : " + envelope.Id + ", " + errorMessage);
            return;
        }
    } else if (engine::Log::Enabled()) {
        DispatchLog.Info(fmt::format("{}:{}:{}", message->Id, envelope.ResultCodeText(),
                                     util::LogObjValueRecursively(info->Write(*message), info->Id)));
    }
    method->MethodDelegate(*message, envelope.ResultCode, errorMessage);
}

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

void Receive_LocalPacket(CommonResponse& batch) {
    for (const Qorvel::ResponseHeader& envelope : batch.responseList) {
        Dispatch(envelope, true);
    }
}

void ResponseHeader(Qorvel::ResponseHeader&) {}

} // namespace ReceivePacketHandler
