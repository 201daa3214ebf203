#include "net/MessageJson.h"

namespace Qorvel {
namespace {

// The one key a reply object is first read for.
struct ReplyId {
    std::string Id;
};
QORVEL_RECORD(ReplyId, QORVEL_FIELD(Id))

// An object's members as its peek hands them out, for a field table to bind from.
class PeekedObject final : public engine::JsonValue {
public:
    explicit PeekedObject(engine::JsonValue& object) : _object(object) {}

    engine::JsonKind Kind() override { return engine::JsonKind::Object; }
    bool Bool() override { return false; }
    std::int64_t Int64() override { return 0; }
    std::uint64_t Uint64() override { return 0; }
    double Double() override { return 0.0; }
    std::string_view String() override { return {}; }
    void ForEachElement(engine::FunctionRef<void(engine::JsonValue&)>) override {}
    void ForEachMember(engine::FunctionRef<void(std::string_view, engine::JsonValue&)> visit) override {
        _peeked = _object.PeekMembers([&](std::string_view key, engine::JsonValue& member) {
            if (key.size() == 2) { // only an "Id" in some letter case binds; the rest is skipped
                visit(key, member);
            }
        });
    }
    bool Peeked() const { return _peeked; }

private:
    engine::JsonValue& _object;
    bool _peeked = false;
};

} // namespace

bool StartsJsonObject(std::string_view text) {
    for (char ch : text) {
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
            continue;
        }
        return ch == '{';
    }
    return false;
}

std::string ReadReplyId(engine::JsonValue& root, std::string_view absent) {
    engine::ReadContext context(engine::ReadOptions{.Source = "reply", .LogIssues = false});
    ReplyId head{std::string(absent)};
    if (root.Kind() == engine::JsonKind::Object) {
        engine::RecordInfoOf<ReplyId>().Read(&head, root, context);
    }
    return std::move(head.Id);
}

std::optional<std::string> PeekReplyId(engine::JsonValue& object, std::string_view absent) {
    engine::ReadContext context(engine::ReadOptions{.Source = "reply", .LogIssues = false});
    ReplyId head{std::string(absent)};
    PeekedObject peeked(object);
    engine::RecordInfoOf<ReplyId>().Read(&head, peeked, context);
    if (!peeked.Peeked()) {
        return std::nullopt;
    }
    return std::move(head.Id);
}

engine::Result<ResponseHeader> DecodeEnvelope(std::string_view text) {
    return DecodeAs<ResponseHeader>(text);
}

engine::Result<std::unique_ptr<ResponseHeader>> DecodeMessage(std::string_view text) {
    if (!StartsJsonObject(text)) {
        return engine::MakeError("the reply is not a JSON object");
    }
    const MessageClass* info = nullptr;
    std::unique_ptr<ResponseHeader> message;
    engine::ReadContext checking(engine::ReadOptions{.Source = "reply", .LogIssues = false});
    engine::ReadContext binding;
    engine::Result<void> parsed =
        engine::detail::ParseJsonTextPasses(text, 0,
                                            {{checking,
                                              [&](engine::JsonValue& root) {
                                                  info = MessageRegistry::Find(ReadReplyId(root));
                                                  if (info && info->Kind != MessageKind::Response) {
                                                      info = nullptr;
                                                  }
                                              }},
                                             {binding,
                                              [&](engine::JsonValue& root) {
                                                  if (!info) {
                                                      return;
                                                  }
                                                  binding.SetSource(info->Id);
                                                  message = info->Create();
                                                  info->Read(*message, root, binding);
                                              }}},
                                            engine::JsonReader::Document);
    binding.Finish();
    if (!parsed) {
        return std::move(parsed).TakeError();
    }
    return message;
}

std::unique_ptr<ResponseHeader> FillMessage(const ResponseHeader& envelope) {
    const MessageClass* info = MessageRegistry::Find(envelope.Id);
    if (!info || info->Kind != MessageKind::Response) {
        return nullptr;
    }
    std::unique_ptr<ResponseHeader> message = info->Create();
    if (envelope.ExtensionData.is_object()) {
        info->Fill(*message, envelope.ExtensionData);
    }
    return message;
}

} // namespace Qorvel
