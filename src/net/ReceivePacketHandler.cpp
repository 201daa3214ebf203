#include "net/ReceivePacketHandler.h"

#include "net/MessageDump.h"
#include "net/MessageJson.h"

#include "app/UIManager.h"
#include "app/UtilLocks.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/PopupMessage.h"

#include <cstdint>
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

// Counts the builds of the table, so that what was found in it before a handler ran is known to hold still.
std::uint64_t& TableBuilds() {
    static std::uint64_t builds = 0;
    return builds;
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

// The result-code text of a reply, as ResponseHeader::ResultCodeText gives it.
std::string_view CodeText(Qorvel::ProtocolEnum::ResultCode code, std::string_view unknownCodeText) {
    return code == Qorvel::UnknownResultCode && !unknownCodeText.empty() ? unknownCodeText
                                                                         : Qorvel::ResultCodeName(code);
}

// Calls the handler with a filled message; the reply's code, its text when it names no member, and the error text
// travel beside it.
void Deliver(const Qorvel::MessageClass& info, const CommandMethodInfo& method, Qorvel::ResponseHeader& message,
             std::string_view replyId, Qorvel::ProtocolEnum::ResultCode code, const std::optional<std::string>& error,
             std::string_view unknownCodeText) {
    LockRelease release{info.LockPacket};
    const std::string errorMessage = error.value_or(std::string());
    if (method.MessageOnly) {
        if (code != Qorvel::ProtocolEnum::ResultCode::Success) {
            PopupMessage::Show("ErrorId : " + std::string(replyId) + ", " + errorMessage);
            return;
        }
    } else if (engine::Log::Enabled()) {
        DispatchLog.Info(fmt::format("{}:{}:{}", message.Id, CodeText(code, unknownCodeText),
                                     util::LogObjValueRecursively(info.Write(message), info.Id)));
    }
    method.MethodDelegate(message, code, errorMessage);
}

// The class itself when it is a reply class, else null.
const Qorvel::MessageClass* ReplyClass(const Qorvel::MessageClass* info) {
    return info && info->Kind == Qorvel::MessageKind::Response ? info : nullptr;
}

// The reply class of that name and its handler; false (logged, the lock lowered, a box in a batch) without one.
bool FindHandler(std::string_view id, bool inBatch, const Qorvel::MessageClass*& info,
                 const CommandMethodInfo*& method) {
    method = Table().FindReply(id, info);
    if (method) {
        return true;
    }
    info = ReplyClass(Qorvel::MessageRegistry::Find(id)); // only to name it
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
            envelope.UnknownResultCodeText);
}

// A batch reply's envelope, read in a walk of its own: which of its members holds the list, and whether each
// element is an object, so that a later walk reads each element straight into the class its Id names.
struct BatchHead : Qorvel::ResponseHeader {
    struct Element {
        bool IsObject = false;
    };
    static constexpr std::size_t NoMember = static_cast<std::size_t>(-1);
    std::vector<Element> Elements;
    std::size_t Member = 0;            // position of the member being read
    std::size_t ListMember = NoMember; // position of the member the list was taken from
};

engine::FieldInfo BatchElementsField() {
    engine::FieldInfo field;
    field.Key = "responseList";
    field.Type = &typeid(std::vector<Qorvel::ResponseHeader>);
    field.Read = [](void* record, engine::JsonValue& value, engine::ReadContext& context) {
        auto& batch = *static_cast<BatchHead*>(record);
        // The checks the list of envelopes is read with: null empties it, anything but an array does not fit.
        const engine::JsonKind kind = value.Kind();
        if (kind == engine::JsonKind::Null) {
            batch.Elements.clear();
            batch.ListMember = BatchHead::NoMember;
            return true;
        }
        if (kind != engine::JsonKind::Array) {
            context.Mismatch("an array", value);
            return false;
        }
        std::vector<BatchHead::Element> elements;
        elements.reserve(value.SizeHint());
        std::size_t index = 0;
        value.ForEachElement([&](engine::JsonValue& element) {
            engine::PathScope scope(context, index++);
            BatchHead::Element& item = elements.emplace_back();
            const engine::JsonKind elementKind = element.Kind();
            if (elementKind == engine::JsonKind::Object) {
                item.IsObject = true; // left unread here: the element walk reads it
            } else if (elementKind != engine::JsonKind::Null) {
                Qorvel::ResponseHeader unused; // reports the element that is no envelope, as the list reader does
                engine::RecordInfoOf<Qorvel::ResponseHeader>().Read(&unused, element, context);
            }
        });
        batch.Elements = std::move(elements);
        batch.ListMember = batch.Member;
        return true;
    };
    field.Write = [](const void*, nlohmann::ordered_json& out) { out = nullptr; }; // never written
    field.Address = [](void* record) -> void* { return &static_cast<BatchHead*>(record)->Elements; };
    return field;
}

QORVEL_RECORD(BatchHead, QORVEL_FIELD(Id), ::Qorvel::detail::ResultCodeField<QorvelSelf>(), QORVEL_FIELD(ErrorMessage),
              BatchElementsField())

// The root of a batch as its field table reads it, counting the members it hands out.
class CountedMembers final : public engine::JsonValue {
public:
    CountedMembers(engine::JsonValue& inner, std::size_t& position) : _inner(inner), _position(position) {}

    engine::JsonKind Kind() override { return _inner.Kind(); }
    bool Bool() override { return _inner.Bool(); }
    std::int64_t Int64() override { return _inner.Int64(); }
    std::uint64_t Uint64() override { return _inner.Uint64(); }
    double Double() override { return _inner.Double(); }
    std::string_view String() override { return _inner.String(); }
    void ForEachElement(engine::FunctionRef<void(engine::JsonValue&)> visit) override { _inner.ForEachElement(visit); }
    void ForEachMember(engine::FunctionRef<void(std::string_view, engine::JsonValue&)> visit) override {
        _position = 0;
        _inner.ForEachMember([&](std::string_view key, engine::JsonValue& member) {
            visit(key, member);
            ++_position;
        });
    }

private:
    engine::JsonValue& _inner;
    std::size_t& _position;
};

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
    // With a message: its class and handler, as the table held them when the element was read.
    const Qorvel::MessageClass* Class = nullptr;
    const CommandMethodInfo* Method = nullptr;
    std::string Id;                                  // the Id read, kept only when no handler takes it
    std::unique_ptr<Qorvel::ResponseHeader> Message; // null when no handler takes the Id
    Qorvel::ProtocolEnum::ResultCode Code = Qorvel::ProtocolEnum::ResultCode::Success;
    std::optional<std::string> Error;
    std::string UnknownCodeText; // the result-code text as received when it names no member
};

// The message's envelope values go beside it; it keeps its constructor's.
void TakeEnvelope(Qorvel::ResponseHeader& message, const Qorvel::MessageClass& info,
                  Qorvel::ProtocolEnum::ResultCode& code, std::string& unknownCodeText,
                  std::optional<std::string>& error) {
    code = message.ResultCode;
    unknownCodeText = std::move(message.UnknownResultCodeText);
    error = std::move(message.ErrorMessage);
    message.Id.assign(info.Id);
    message.ResultCode = Qorvel::ProtocolEnum::ResultCode::Success;
    message.ErrorMessage.reset();
    message.UnknownResultCodeText.clear();
}

// Room for each batch element's Id, and the last Id looked up with what the table gave for it: neighbouring
// elements often name one class, and nothing changes the table while a batch is read.
struct ElementLookup {
    std::string Id;
    std::string LastId;
    bool HasLast = false;
    const Qorvel::MessageClass* Class = nullptr;
    const CommandMethodInfo* Method = nullptr;
};

// Reads an element that is an object straight into the class its Id names, in the walk of the whole text.
void ReadBatchElement(engine::JsonValue& element, BatchItem& item, ElementLookup& lookup) {
    if (!Qorvel::PeekReplyId(element, Qorvel::ResponseHeader::ClassId, lookup.Id)) {
        lookup.Id.clear();
    }
    if (!lookup.HasLast || lookup.Id != lookup.LastId) {
        lookup.Method = Table().FindReply(lookup.Id, lookup.Class);
        lookup.LastId.assign(lookup.Id);
        lookup.HasLast = true;
    }
    item.Method = lookup.Method;
    if (!item.Method) {
        item.Id = lookup.Id;
        return; // dispatching reports it; nothing is filled for it
    }
    const Qorvel::MessageClass* info = lookup.Class;
    item.Class = info;
    engine::ReadContext context(engine::ReadOptions{.Source = info->Id});
    item.Message = info->Create();
    info->Read(*item.Message, element, context);
    context.Finish();
    TakeEnvelope(*item.Message, *info, item.Code, item.UnknownCodeText, item.Error);
}

// The walks after the first of a batch reply for its own handler (which takes the message alone): the
// envelope, then, for a success, every element read before the first is handed over; then each goes out in
// list order as the decoded batch's envelopes do. A failed batch only shows its error, as the decoded one does.
class BatchReading {
public:
    explicit BatchReading(const Qorvel::MessageClass& info) : _info(info) {}

    void ReadHead(engine::JsonValue& root) {
        CountedMembers counted(root, _head.Member);
        engine::RecordInfoOf<BatchHead>().Read(&_head, counted, _headContext);
    }

    void ReadElements(engine::JsonValue& root) {
        // Read quietly first, so that these lines come out before the elements' own.
        LogReadIssues(_headContext.Finish(), CommonResponse::ClassId);
        if (_head.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
            return;
        }
        _items.resize(_head.Elements.size());
        std::size_t position = 0;
        root.ForEachMember([&](std::string_view, engine::JsonValue& member) {
            if (position++ != _head.ListMember) {
                return;
            }
            std::size_t index = 0;
            member.ForEachElement([&](engine::JsonValue& element) {
                if (index < _items.size() && _head.Elements[index].IsObject) {
                    ReadBatchElement(element, _items[index], _lookup);
                }
                ++index;
            });
        });
        for (std::size_t i = 0; i < _items.size(); ++i) {
            if (!_head.Elements[i].IsObject) {
                BatchItem& item = _items[i]; // an empty envelope
                item.Method = Table().FindReply(Qorvel::ResponseHeader::ClassId, item.Class);
                if (item.Method) {
                    item.Message = std::make_unique<Qorvel::ResponseHeader>();
                } else {
                    item.Id = std::string(Qorvel::ResponseHeader::ClassId);
                }
            }
        }
        _builds = TableBuilds();
    }

    void Deliver() {
        LockRelease release{_info.LockPacket};
        if (_head.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
            PopupMessage::Show("ErrorId : " + std::string(_info.Id) + ", " +
                               _head.ErrorMessage.value_or(std::string()));
            return;
        }
        for (BatchItem& item : _items) {
            const Qorvel::MessageClass* found = item.Class;
            const CommandMethodInfo* method = item.Method;
            // A handler that rebuilt the table leaves the later elements to be looked up again.
            if (!item.Message || _builds != TableBuilds()) {
                if (!FindHandler(item.Message ? item.Class->Id : std::string_view(item.Id), true, found, method) ||
                    !item.Message) {
                    continue;
                }
            }
            ReceivePacketHandler::Deliver(*found, *method, *item.Message, found->Id, item.Code, item.Error,
                                          item.UnknownCodeText);
        }
    }

private:
    const Qorvel::MessageClass& _info;
    BatchHead _head;
    engine::ReadContext _headContext{engine::ReadOptions{.Source = CommonResponse::ClassId, .LogIssues = false}};
    std::vector<BatchItem> _items;
    ElementLookup _lookup;
    std::uint64_t _builds = 0; // the table's build the elements were looked up in
};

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
    return it == _Command_Items.end() ? nullptr : &it->second.Info;
}

const CommandMethodInfo* HandlerTable::FindReply(std::string_view id, const Qorvel::MessageClass*& info) const {
    info = nullptr;
    auto it = _Command_Items.find(id);
    if (it == _Command_Items.end()) {
        return nullptr;
    }
    const Entry& entry = it->second;
    if (!entry.Class) {
        entry.Class = Qorvel::MessageRegistry::Find(id);
    }
    info = ReplyClass(entry.Class);
    return info ? &entry.Info : nullptr;
}

void HandlerTable::Insert(std::string_view id, CommandMethodInfo info) {
    if (!_Command_Items.try_emplace(std::string(id), Entry{std::move(info)}).second) {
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
    ++TableBuilds();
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
    // One parse, walked again: for the Id (checking the whole text before anything is reported), for the
    // message, and for a batch's elements.
    std::string id;
    const Qorvel::MessageClass* info = nullptr;
    const CommandMethodInfo* method = nullptr;
    bool found = false;
    std::optional<BatchReading> batch;
    std::unique_ptr<Qorvel::ResponseHeader> message;
    engine::ReadContext checking(engine::ReadOptions{.Source = "reply", .LogIssues = false});
    engine::ReadContext binding;
    engine::ReadContext elements; // a batch's elements report to their own contexts
    engine::Result<void> parsed = engine::detail::ParseJsonTextPasses(
        text, 0,
        {{checking, [&](engine::JsonValue& root) { id = Qorvel::ReadReplyId(root); }},
         {binding,
          [&](engine::JsonValue& root) {
              found = FindHandler(id, false, info, method);
              if (!found) {
                  return;
              }
              if (*info->Type == typeid(CommonResponse) && method->MessageOnly) {
                  batch.emplace(*info);
                  batch->ReadHead(root);
                  return;
              }
              binding.SetSource(info->Id);
              message = info->Create();
              info->Read(*message, root, binding);
          }},
         {elements,
          [&](engine::JsonValue& root) {
              if (batch) {
                  batch->ReadElements(root);
              }
          }}},
        engine::JsonReader::Document);
    binding.Finish();
    if (!parsed) {
        return std::move(parsed).TakeError();
    }
    if (!found) {
        return {};
    }
    if (batch) {
        batch->Deliver();
        return {};
    }
    Qorvel::ProtocolEnum::ResultCode code{};
    std::string unknownCodeText;
    std::optional<std::string> error;
    TakeEnvelope(*message, *info, code, unknownCodeText, error);
    Deliver(*info, *method, *message, id, code, error, unknownCodeText);
    return {};
}

void Receive_LocalPacket(CommonResponse& batch) {
    for (const Qorvel::ResponseHeader& envelope : batch.responseList) {
        Dispatch(envelope, true);
    }
}

void ResponseHeader(Qorvel::ResponseHeader&) {}

} // namespace ReceivePacketHandler
