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
#include <string_view>
#include <typeinfo>
#include <vector>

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

// A batch reply read in one pass: its envelope, and the text of each element of its list, so that each
// element is then read straight into the class its Id names (no envelope document in between).
struct BatchText : Qorvel::ResponseHeader {
    struct Element {
        bool IsObject = false;
        std::string_view Text;
    };
    std::vector<Element> Elements;
    bool TextsKept = true; // false when the reader could not hand out an element's text
};

engine::FieldInfo BatchElementsField() {
    engine::FieldInfo field;
    field.Key = "responseList";
    field.Type = &typeid(std::vector<Qorvel::ResponseHeader>);
    field.Read = [](void* record, engine::JsonValue& value, engine::ReadContext& context) {
        auto& batch = *static_cast<BatchText*>(record);
        // The checks the list of envelopes is read with: null empties it, anything but an array does not fit.
        const engine::JsonKind kind = value.Kind();
        if (kind == engine::JsonKind::Null) {
            batch.Elements.clear();
            return true;
        }
        if (kind != engine::JsonKind::Array) {
            context.Mismatch("an array", value);
            return false;
        }
        std::vector<BatchText::Element> elements;
        std::size_t index = 0;
        value.ForEachElement([&](engine::JsonValue& element) {
            engine::PathScope scope(context, index++);
            BatchText::Element& item = elements.emplace_back();
            const engine::JsonKind elementKind = element.Kind();
            if (elementKind == engine::JsonKind::Object) {
                item.IsObject = true;
                item.Text = element.ObjectText();
                batch.TextsKept = batch.TextsKept && !item.Text.empty();
            } else if (elementKind != engine::JsonKind::Null) {
                Qorvel::ResponseHeader unused; // reports the element that is no envelope, as the list reader does
                engine::RecordInfoOf<Qorvel::ResponseHeader>().Read(&unused, element, context);
            }
        });
        batch.Elements = std::move(elements);
        return true;
    };
    field.Write = [](const void*, nlohmann::ordered_json& out) { out = nullptr; }; // never written
    field.Address = [](void* record) -> void* { return &static_cast<BatchText*>(record)->Elements; };
    return field;
}

QORVEL_RECORD(BatchText, QORVEL_FIELD(Id), ::Qorvel::detail::ResultCodeField<QorvelSelf>(), QORVEL_FIELD(ErrorMessage),
              BatchElementsField())

// The one key an element is first read for; an element without it is an empty envelope.
struct ElementId {
    std::string Id{Qorvel::ResponseHeader::ClassId};
};
QORVEL_RECORD(ElementId, QORVEL_FIELD(Id))

const engine::Logger JsonLog{"json"};

// The lines a read with its issues logged would have written.
void LogReadIssues(const engine::ReadReport& report, std::string_view source) {
    for (const std::string& issue : report.Issues) {
        JsonLog.Warning(fmt::format("{}: {}", source, issue));
    }
    const std::size_t total = report.Mismatches + report.UnknownMembers;
    if (total > report.Issues.size()) {
        JsonLog.Warning(fmt::format("{}: {} more issues not shown", source, total - report.Issues.size()));
    }
}

// One element of a batch, read and ready to be handed over.
struct BatchItem {
    std::string Id;
    std::unique_ptr<Qorvel::ResponseHeader> Message; // null when no handler takes the Id
    Qorvel::ProtocolEnum::ResultCode Code = Qorvel::ProtocolEnum::ResultCode::Success;
    std::optional<std::string> Error;
    std::string CodeText;
};

// Reads an element that is an object straight into the class its Id names; the reply's envelope values
// go beside the message, which keeps its constructor's.
engine::Result<void> ReadBatchElement(std::string_view text, BatchItem& item) {
    ElementId head;
    if (engine::Result<engine::ReadReport> read =
            engine::ReadJson(text, head, engine::ReadOptions{.Source = "reply", .LogIssues = false});
        !read) {
        return std::move(read).TakeError();
    }
    item.Id = std::move(head.Id);
    const Qorvel::MessageClass* info = Qorvel::MessageRegistry::Find(item.Id);
    if (!info || info->Kind != Qorvel::MessageKind::Response || !Table().Find(info->Id)) {
        item.CodeText = Qorvel::ResultCodeName(item.Code);
        return {}; // dispatching reports it; nothing is filled for it
    }
    engine::Result<std::unique_ptr<Qorvel::ResponseHeader>> decoded = info->Decode(text);
    if (!decoded) {
        return std::move(decoded).TakeError();
    }
    item.Message = std::move(decoded).Value();
    Qorvel::ResponseHeader& message = *item.Message;
    item.Code = message.ResultCode;
    item.CodeText = message.ResultCodeText();
    item.Error = std::move(message.ErrorMessage);
    message.Id = std::string(info->Id);
    message.ResultCode = Qorvel::ProtocolEnum::ResultCode::Success;
    message.ErrorMessage.reset();
    message.UnknownResultCodeText.clear();
    return {};
}

// A batch reply text, for the batch's own handler (which takes the message alone): every element is read
// before the first is handed over, so a text that does not read dispatches nothing; then each goes out in
// list order as the decoded batch's envelopes do. Null when the text is to take the decoded path.
std::optional<engine::Result<void>> ReceiveBatchText(std::string_view text, const Qorvel::MessageClass& info) {
    // Parsed where it lies in a copy of our own, which the element texts then point into.
    std::string owned;
    owned.reserve(text.size() + engine::JsonTextPadding);
    owned.assign(text);
    BatchText batch;
    // Read quietly first: a batch that takes the decoded path is reported by that path alone.
    engine::Result<engine::ReadReport> read =
        engine::ReadJsonInPlace(owned, batch, engine::ReadOptions{.Source = CommonResponse::ClassId, .LogIssues = false});
    if (!read) {
        return engine::Result<void>(std::move(read).TakeError());
    }
    if (!batch.TextsKept) {
        return std::nullopt;
    }
    if (batch.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
        // A failed batch only shows its error, as the decoded one does, once its text is known to read.
        for (const BatchText::Element& element : batch.Elements) {
            ElementId head;
            if (!element.IsObject) {
                continue;
            }
            if (engine::Result<engine::ReadReport> checked =
                    engine::ReadJson(element.Text, head, engine::ReadOptions{.Source = "reply", .LogIssues = false});
                !checked) {
                return engine::Result<void>(std::move(checked).TakeError());
            }
        }
        LogReadIssues(read.Value(), CommonResponse::ClassId);
        LockRelease release{info.LockPacket};
        PopupMessage::Show("ErrorId : " + std::string(info.Id) + ", " + batch.ErrorMessage.value_or(std::string()));
        return engine::Result<void>();
    }
    LogReadIssues(read.Value(), CommonResponse::ClassId);
    std::vector<BatchItem> items(batch.Elements.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!batch.Elements[i].IsObject) {
            items[i].Id = std::string(Qorvel::ResponseHeader::ClassId); // an empty envelope
            items[i].CodeText = Qorvel::ResultCodeName(items[i].Code);
            if (Table().Find(items[i].Id)) {
                items[i].Message = std::make_unique<Qorvel::ResponseHeader>();
            }
            continue;
        }
        if (engine::Result<void> read = ReadBatchElement(batch.Elements[i].Text, items[i]); !read) {
            return read;
        }
    }
    LockRelease release{info.LockPacket};
    for (BatchItem& item : items) {
        const Qorvel::MessageClass* found = nullptr;
        const CommandMethodInfo* method = nullptr;
        if (!FindHandler(item.Id, true, found, method) || !item.Message) {
            continue;
        }
        Deliver(*found, *method, *item.Message, item.Id, item.Code, item.Error, item.CodeText);
    }
    return engine::Result<void>();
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
    if (*info->Type == typeid(CommonResponse) && method->MessageOnly) {
        if (std::optional<engine::Result<void>> batch = ReceiveBatchText(text, *info)) {
            return std::move(*batch);
        }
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
