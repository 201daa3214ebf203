#include "net/MessageJson.h"

#include "engine/record/FieldCodec.h"
#include "engine/record/TextCoercion.h"

namespace Qorvel {
namespace {

// One member of a reply object applied to its Id, by the rules the field table reads a text key with: an exact
// "Id" wins wherever it stands over a key that differs only in case, and of several the last one wins; null
// empties it, a number or boolean gives its text, and an array or object does not fit and leaves it as it was.
class ReplyIdRule {
public:
    explicit ReplyIdRule(std::string& id) : _id(id) {}

    void operator()(std::string_view key, engine::JsonValue& member) {
        if (key.size() != 2) {
            return;
        }
        const bool exact = key == "Id";
        if (!exact && (_exactSeen || !engine::detail::EqualsIgnoringAsciiCase(key, "Id"))) {
            return;
        }
        _exactSeen = _exactSeen || exact;
        switch (member.Kind()) {
        case engine::JsonKind::String:
            _id.assign(member.String());
            return;
        case engine::JsonKind::Null:
            _id.clear();
            return;
        case engine::JsonKind::Array:
        case engine::JsonKind::Object:
            return;
        default: {
            // A number or boolean, rare enough to take the general text reader and its context.
            engine::ReadContext context(engine::ReadOptions{.Source = "reply", .LogIssues = false});
            engine::detail::ReadText(member, context, _id);
            return;
        }
        }
    }

private:
    std::string& _id;
    bool _exactSeen = false;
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
    std::string id(absent);
    if (root.Kind() == engine::JsonKind::Object) {
        root.ForEachMember(ReplyIdRule(id));
    }
    return id;
}

bool PeekReplyId(engine::JsonValue& object, std::string_view absent, std::string& id) {
    id.assign(absent);
    return object.PeekMembersOfKeySize(2, ReplyIdRule(id));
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
