/*
 * Turns a typed line into a call: the line is split into tokens, the first one picks a command,
 * the others are parsed to the types its member declares, and the result goes to the display.
 * Commands come from the Declaration lists in DeclaringClasses, which Initialize registers once,
 * after the display and the instance helper are set because registration consults both. Failures
 * travel as exceptions up to ProcessCommandInternal, which writes the innermost message to the
 * display and the whole chain to the log. The console also listens to the engine log and copies
 * its lines to the display, handing those of other threads to the main one.
 */
#include "game/devconsole/DevConsole.h"

#include "app/MainThreadDispatcher.h"
#include "game/devconsole/DebugOverlays.h"
#include "game/devconsole/UIConsoleDisplay.h"

#include "engine/Engine.h"
#include "engine/assets/AssetCatalog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace DC {
namespace {

// Changes ASCII letters only and ignores the locale, so bytes of UTF-8 characters pass through
// untouched and the length stays the same.
std::string Lower(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lowered;
}

// For an unsupported type the caller's own text comes back as a view, so that string must outlive
// the result.
std::string_view ShortName(ValueType type, std::string_view unsupportedName) {
    switch (type) {
    case ValueType::Boolean:
        return "Boolean";
    case ValueType::Int32:
        return "Int32";
    case ValueType::Int64:
        return "Int64";
    case ValueType::Single:
        return "Single";
    case ValueType::Double:
        return "Double";
    case ValueType::String:
        return "String";
    case ValueType::Unsupported:
        return unsupportedName;
    }
    return unsupportedName;
}

// Accepts a whole number that fills the entire text: "12a", " 12" and an empty text are refused.
// For a 32-bit T, "3000000000" is reported as out of range.
template <class T> T ParseInteger(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        // std::from_chars takes a minus sign but no plus, which is why the plus is removed by
        // hand. Without this test "+-5" would then pass as -5.
        if (!digits.empty() && digits.front() == '-') {
            throw CommandError(fmt::format("'{}' is not a whole number.", text));
        }
    }
    T value{};
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        throw CommandError(fmt::format("'{}' is out of range.", text));
    }
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        throw CommandError(fmt::format("'{}' is not a whole number.", text));
    }
    return value;
}

// Reads fixed notation with a decimal point, whatever the locale. In "1e5" the parser stops after
// the 1, the end test below sees the rest and the text is refused.
template <class T> T ParseReal(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    T value{};
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        throw CommandError(fmt::format("'{}' is out of range.", text));
    }
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        throw CommandError(fmt::format("'{}' is not a number.", text));
    }
    return value;
}

// Without an engine every thread counts as the main one, so log lines are then handled directly
// instead of being queued.
bool OnMainThread() {
    engine::Engine* current = engine::Engine::CurrentOrNull();
    return !current || current->IsMainThread();
}

// The messages of a failure chain, outermost first.
void CollectMessages(const std::exception& failure, std::vector<std::string>& messages) {
    // The failure's own message goes in first, so the list is never empty and callers may take
    // back() without a check.
    messages.emplace_back(failure.what());
    try {
        // Does nothing when no inner failure is attached, which ends the recursion.
        std::rethrow_if_nested(failure);
    } catch (const std::exception& inner) {
        CollectMessages(inner, messages);
    } catch (...) {
        // A nested object that is not a std::exception carries no message to read, so a fixed text
        // closes the chain.
        messages.emplace_back("unknown failure");
    }
}

// Neither this type nor BatchType has a base or a finder; their members are static, so no instance
// is ever looked up for them.
const TypeInfo& CoreType() {
    static const TypeInfo type{"GameConsoleCommand", nullptr, {}};
    return type;
}

const TypeInfo& BatchType() {
    static const TypeInfo type{"BatchCommand", nullptr, {}};
    return type;
}

} // namespace

// Starts at the base, so a type does not derive from itself. Types are compared by address, which
// requires one single TypeInfo object per class.
bool TypeInfo::DerivesFrom(const TypeInfo& other) const {
    for (const TypeInfo* base = Base; base; base = base->Base) {
        if (base == &other) {
            return true;
        }
    }
    return false;
}

std::string_view ToText(MemberType kind) {
    switch (kind) {
    case MemberType::Method:
        return "method";
    case MemberType::Field:
        return "field";
    case MemberType::Property:
        return "property";
    }
    return "method";
}

// The value returned holds the alternative that matches the type, and setters and methods count on
// this when they call std::get. Booleans ignore case, so "TRUE" works, but "1" does not. Strings
// are taken as they are, even when empty.
Value ParseValue(ValueType type, std::string_view text) {
    switch (type) {
    case ValueType::Boolean: {
        const std::string lowered = Lower(text);
        if (lowered == "true") {
            return true;
        }
        if (lowered == "false") {
            return false;
        }
        throw CommandError(fmt::format("'{}' is not True or False.", text));
    }
    case ValueType::Int32:
        return ParseInteger<std::int32_t>(text);
    case ValueType::Int64:
        return ParseInteger<std::int64_t>(text);
    case ValueType::Single:
        return ParseReal<float>(text);
    case ValueType::Double:
        return ParseReal<double>(text);
    case ValueType::String:
        return std::string(text);
    case ValueType::Unsupported:
        // Leaves the switch for the throw below, so an unsupported type fails when it is used, not
        // when it is registered.
        break;
    }
    throw CommandError(fmt::format("'{}' cannot be converted to this type.", text));
}

// Booleans get their own branch because fmt would write them in lower case. ParseValue reads
// "True" and "False" back.
std::string ToText(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else {
                return fmt::format("{}", v);
            }
        },
        value);
}

// ---- CommandInfo ---------------------------------------------------------------------------------

DevConsole::CommandInfo::CommandInfo(std::string command, std::optional<std::string> title, std::string description,
                                     std::shared_ptr<const Member> member)
    : Command(std::move(command)), Title(std::move(title)), Description(std::move(description)),
      _member(std::move(member)) {}

// The reference points into the shared member, so it stays valid as long as this command does. The
// member must not be null; AddCommand checks that before it builds a command.
const std::string& DevConsole::CommandInfo::MemberName() const {
    return std::visit([](const auto& m) -> const std::string& { return m.Name; }, *_member);
}

const TypeInfo* DevConsole::CommandInfo::DeclaringType() const {
    return std::visit([](const auto& m) { return m.DeclaringType; }, *_member);
}

MemberType DevConsole::CommandInfo::Kind() const {
    if (const auto* variable = std::get_if<VariableMember>(_member.get())) {
        return variable->Kind;
    }
    return MemberType::Method;
}

// Decides at registration whether a command can be accepted. Static ones always can. Others need a
// helper that names an instance type, and their class must have that type among its bases. A null
// display makes the test silent.
bool DevConsole::CommandInfo::IsInstanceSupported(IDisplay* display, const TypeInfo* instanceType) const {
    if (IsStatic()) {
        return true;
    }
    if (!instanceType) {
        if (display) {
            display->WriteError(fmt::format("{}: Instance command is not supported.", Command));
        }
        return false;
    }
    const TypeInfo* declaring = DeclaringType();
    if (!declaring || !declaring->DerivesFrom(*instanceType)) {
        if (display) {
            display->WriteError(fmt::format("{}: Instance command is only available in classes that inherit {}.",
                                            Command, instanceType->Name));
        }
        return false;
    }
    return true;
}

// Built on the first call and then kept, which works because the member is const. Brackets mark a
// parameter with a default: "help" gives [(String)filter] and "run" gives (String)filePath.
std::string DevConsole::CommandMethodInfo::Parameters() const {
    if (!_parameString) {
        std::string text;
        for (const ParameterInfo& parameter : Method().Parameters) {
            if (!text.empty()) {
                text += ' ';
            }
            const std::string entry =
                fmt::format("({}){}", ShortName(parameter.Type, parameter.TypeName), parameter.Name);
            text += parameter.Default ? "[" + entry + "]" : entry;
        }
        _parameString = std::move(text);
    }
    return *_parameString;
}

bool DevConsole::CommandMethodInfo::IsStatic() const {
    return Method().Static;
}

// Converts every argument before the call, so one bad argument means that the method does not run
// at all. Arguments beyond the parameter list are not looked at.
void DevConsole::CommandMethodInfo::Process(IDisplay* display, void* object,
                                            const std::vector<std::string>& arguments) const {
    const MethodMember& method = Method();
    std::vector<Value> values;
    values.reserve(method.Parameters.size());
    for (std::size_t i = 0; i < method.Parameters.size(); i++) {
        const ParameterInfo& parameter = method.Parameters[i];
        if (i < arguments.size()) {
            values.push_back(ParseValue(parameter.Type, arguments[i]));
        } else if (parameter.Default) {
            // Defaults are stored as text and go through the same parser as typed input, so they
            // must be valid for the parameter's type.
            values.push_back(ParseValue(parameter.Type, *parameter.Default));
        } else {
            throw CommandError(fmt::format("Parameter '{}' is required.", parameter.Name));
        }
    }
    std::optional<Value> result = method.Call(object, values);
    // A method without a result returns an empty optional, and nothing is printed for it.
    if (result && display) {
        display->Write(ToText(*result));
    }
}

// Keeps going after the first unsupported parameter, so that each of them gets its own warning.
bool DevConsole::CommandMethodInfo::IsTypeSupported(IDisplay* display) const {
    bool supported = true;
    for (const ParameterInfo& parameter : Method().Parameters) {
        if (parameter.Type == ValueType::Unsupported) {
            supported = false;
            if (display) {
                display->WriteWarning(
                    fmt::format("{}: Method parameter type '{}' is not supported!", Command, parameter.TypeName));
            }
        }
    }
    return supported;
}

// The brackets show that the value may be left out, as that is how a variable is read: "bg.a"
// gives [(Single)value].
std::string DevConsole::CommandVariableInfo::Parameters() const {
    return fmt::format("[({})value]", ShortName(Variable().Type, Variable().TypeName));
}

bool DevConsole::CommandVariableInfo::IsStatic() const {
    return Variable().Static;
}

// No argument reads the variable and prints it, one argument sets it without printing. A second
// argument is refused before anything changes.
void DevConsole::CommandVariableInfo::Process(IDisplay* display, void* object,
                                              const std::vector<std::string>& arguments) const {
    const VariableMember& variable = Variable();
    if (arguments.empty()) {
        if (display) {
            display->Write(ToText(variable.Get(object)));
        }
        return;
    }
    if (arguments.size() > 1) {
        throw CommandError("None or one parameter allowed.");
    }
    variable.Set(object, ParseValue(variable.Type, arguments[0]));
}

bool DevConsole::CommandVariableInfo::IsTypeSupported(IDisplay* display) const {
    if (Variable().Type != ValueType::Unsupported) {
        return true;
    }
    if (display) {
        display->WriteWarning(fmt::format("{}: Field type '{}' is not supported!", Command, Variable().TypeName));
    }
    return false;
}

// ---- HistoryInfo ---------------------------------------------------------------------------------

void DevConsole::HistoryInfo::Add(std::string_view line) {
    // An empty line is not stored and leaves the selection where it was.
    if (line.empty()) {
        return;
    }
    _data.emplace_back(line);
    // One past the newest line, so the next call of Previous returns that line.
    _selectedIndex = static_cast<int>(_data.size());
}

// Stops at the oldest line. After three lines the index is 3, and repeated calls return the lines
// at 2, 1, 0 and then 0 again.
std::string DevConsole::HistoryInfo::Previous() {
    if (_data.empty()) {
        return {};
    }
    _selectedIndex = std::max(_selectedIndex - 1, 0);
    return _data[static_cast<std::size_t>(_selectedIndex)];
}

// Stops at the newest line. Directly after adding three lines the index is 3, and min(3 + 1, 2)
// gives 2, the newest line.
std::string DevConsole::HistoryInfo::Next() {
    if (_data.empty()) {
        return {};
    }
    _selectedIndex = std::min(_selectedIndex + 1, static_cast<int>(_data.size()) - 1);
    return _data[static_cast<std::size_t>(_selectedIndex)];
}

void DevConsole::HistoryInfo::Clear() {
    _data.clear();
    _selectedIndex = 0;
}

// ---- DevConsole ----------------------------------------------------------------------------------

DevConsole& DevConsole::Instance() {
    // Created on first use and never deleted, so the log callback can still reach it while other
    // static objects are being destroyed.
    static DevConsole* const console = new DevConsole();
    return *console;
}

// May be called again with another display: that replaces display, helper and echo, while commands
// and log subscription are set up once. The helper of the first call therefore decides which
// instance commands are accepted. The console does not own the display, so ForgetDisplay has to be
// called before it is destroyed.
void DevConsole::Initialize(IDisplay* display, std::shared_ptr<IInstanceHelper> instanceHelper, bool echo) {
    _display = display;
    _instanceHelper = std::move(instanceHelper);
    _printInputCommandLine = echo;
    if (_display) {
        _display->Clear();
    }
    RegisterAttributeCommands();
    Subscribe();
    if (_display) {
        _display->Write(Prompt);
    }
}

void DevConsole::Subscribe() {
    // One subscription however often the console is initialised: a line is never copied twice.
    if (_subscription != 0) {
        return;
    }
    // Lines of other threads are drained by the dispatcher: make sure there is one while the console listens.
    if (engine::Engine::CurrentOrNull() && OnMainThread()) {
        MainThreadDispatcher::Instance();
    }
    _subscription = engine::Log::Subscribe([](const engine::LogMessage& message) {
        if (OnMainThread()) {
            Instance().HandleLog(message.Text, message.StackTrace, message.Level);
            return;
        }
        // The display is touched on the main thread only; the dispatcher keeps the lines in arrival order.
        MainThreadDispatcher::Enqueue([text = message.Text, trace = message.StackTrace, level = message.Level] {
            DevConsole& console = Instance();
            // Shutdown may have run between queueing and this moment; a line that arrives late is
            // then dropped.
            if (console.IsListening()) {
                console.HandleLog(text, trace, level);
            }
        });
    });
}

// Stops the log copy only; commands, history and display remain. An id of 0 means not subscribed,
// so a later Initialize can subscribe again.
void DevConsole::Shutdown() {
    if (_subscription == 0) {
        return;
    }
    engine::Log::Unsubscribe(_subscription);
    _subscription = 0;
}

void DevConsole::ForgetDisplay(const IDisplay* display) {
    // Compares first, so an old display that goes away after its replacement was set does not
    // disconnect the new one.
    if (display && _display == display) {
        _display = nullptr;
    }
}

void DevConsole::HandleLog(std::string_view text, std::string_view stackTrace, engine::LogLevel level) {
    if (!_display) {
        return;
    }
    switch (level) {
    case engine::LogLevel::Error:
        _display->WriteError(text);
        break;
    case engine::LogLevel::Warning:
        _display->WriteWarning(text);
        break;
    case engine::LogLevel::Info:
        _display->WriteDebug(text);
        break;
    case engine::LogLevel::Exception: {
        _display->WriteError(text);
        _display->WriteError("stackTrace");
        std::size_t start = 0;
        // Writes the trace line by line: "a\nb" gives "a" and "b". The test includes the size
        // itself, so an empty trace, or one ending in a line break, writes one empty line at the
        // end.
        while (start <= stackTrace.size()) {
            const std::size_t end = stackTrace.find('\n', start);
            const std::string_view piece =
                stackTrace.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            _display->WriteError(piece);
            if (end == std::string_view::npos) {
                break;
            }
            start = end + 1;
        }
        break;
    }
    }
}

void DevConsole::RegisterAttributeCommands() {
    if (_isRegister) {
        return;
    }
    // Set once and not reset here, so a second Initialize does not bring a warning about every
    // name that already exists.
    _isRegister = true;
    for (DeclarationSource source : DeclaringClasses()) {
        for (const Declaration& declaration : source()) {
            std::string description;
            for (const std::string& line : declaration.Descriptions) {
                description += line;
                description += '\n';
            }
            AddCommand(declaration.Command, declaration.Title, description, declaration.Target);
            // An alias becomes a command of its own that shares the target member, as "?" does
            // with "help".
            for (const std::string& alias : declaration.Aliases) {
                AddCommand(alias, declaration.Title, description, declaration.Target);
            }
        }
    }
}

void DevConsole::AddCommand(std::string name, std::optional<std::string> title, std::string description,
                            std::shared_ptr<const Member> member) {
    if (!member) {
        return;
    }
    std::shared_ptr<CommandInfo> command;
    // The kind of member picks the class: methods take a parameter list, fields and properties are
    // read or set.
    if (std::holds_alternative<MethodMember>(*member)) {
        command = std::make_shared<CommandMethodInfo>(std::move(name), std::move(title), std::move(description),
                                                      std::move(member));
    } else {
        command = std::make_shared<CommandVariableInfo>(std::move(name), std::move(title), std::move(description),
                                                        std::move(member));
    }
    AddCommand(std::move(command));
}

// Returns false for a null command, an instance command that cannot be served, and a name already
// in use. The first command registered under a name wins. An unsupported type brings a warning but
// does not stop registration.
bool DevConsole::AddCommand(std::shared_ptr<CommandInfo> command) {
    if (!command) {
        return false;
    }
    command->IsTypeSupported(_display); // warns only
    if (!command->IsInstanceSupported(_display, _instanceHelper ? _instanceHelper->GetInstanceType() : nullptr)) {
        return false;
    }
    if (_dicCommands.contains(command->Command)) {
        if (_display) {
            _display->WriteWarning(command->Command + " already exists.");
        }
        return false;
    }
    // The key is copied while the command is still held, since the pointer is moved into the map
    // on the next line.
    std::string name = command->Command;
    _dicCommands.emplace(std::move(name), std::move(command));
    return true;
}

void DevConsole::ProcessCommand(std::string_view line) {
    if (_printInputCommandLine && _display) {
        _display->Write(line);
    }
    // Stored before the line runs, so a mistyped command can be recalled and corrected.
    _history.Add(line);
    // A blank line and a failed command both return false and so get no "OK". The prompt follows
    // in either case.
    if (ProcessCommandInternal(line) && _display) {
        _display->WriteDebug("OK");
    }
    if (_display) {
        _display->Write(Prompt);
    }
}

// Runs one line and turns any std::exception into output, so a failing command ends neither the
// console nor a batch. Returns true only when the command ran to its end.
bool DevConsole::ProcessCommandInternal(std::string_view line) {
    std::vector<std::string> tokens = Tokenize(line);
    if (tokens.empty()) {
        return false;
    }
    try {
        const CommandInfo* command = GetCommand(tokens.front());
        // Drops the command's name, so that arguments[0] matches the first parameter.
        tokens.erase(tokens.begin());
        ProcessCommand(command, tokens);
        return true;
    } catch (const std::exception& failure) {
        std::vector<std::string> messages;
        CollectMessages(failure, messages);
        if (_display) {
            // The innermost message is the last in the list and names the actual cause.
            _display->WriteError(messages.back());
        }
        std::string trace;
        // For an outer failure A caused by B, the trace reads "from: A", "from: B" and then "in: "
        // with the typed line.
        for (const std::string& message : messages) {
            trace += "from: " + message + '\n';
        }
        trace += "in: " + std::string(line);
        engine::Log::Exception(messages.back(), trace);
        return false;
    }
}

void DevConsole::ProcessCommand(const CommandInfo* command, const std::vector<std::string>& arguments) {
    if (!command) {
        throw CommandError("Command not found.");
    }
    // Handled before any instance is looked up, so help is available even when no instance exists.
    // A lone "?" therefore never reaches a command as its value.
    if (arguments.size() == 1 && arguments[0] == "?") {
        if (_display) {
            _display->Write(GameConsoleCommand::Help(*command));
        }
        return;
    }
    if (command->IsStatic()) {
        command->Process(_display, nullptr, arguments);
        return;
    }
    if (!_instanceHelper) {
        throw CommandError("Instance command is not supported.");
    }
    const TypeInfo* type = command->DeclaringType();
    // Without a declaring type there is nothing to search for, and the empty list leads to the
    // same error as a search without a result.
    std::vector<void*> objects = type ? _instanceHelper->FindObjectsOfType(*type) : std::vector<void*>{};
    if (objects.empty()) {
        throw CommandError("Instance not found.");
    }
    if (_display) {
        _display->WriteDebug(fmt::format("{} instance(s) found.", objects.size()));
    }
    // Runs on every instance found. Arguments are parsed again for each object before it is
    // touched, so text that does not parse fails on the first one with nothing changed.
    for (void* object : objects) {
        command->Process(_display, object, arguments);
    }
}

// Runs a batch line by line. A failing line is reported and the next one still runs. These lines
// do not enter the history, and no "OK" follows them.
void DevConsole::ProcessBatch(std::istream& reader) {
    std::string line;
    while (std::getline(reader, line)) {
        // std::getline removes only the line feed, so files with Windows line endings would
        // otherwise leave a carriage return in the last argument.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // An empty line counts as blank here, because all_of is true for an empty range. The
        // unsigned char matters, as std::isspace is undefined for negative values. A comment needs
        // its '#' in the first column.
        if (std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c) != 0; }) ||
            line.starts_with('#')) {
            continue;
        }
        // A leading '@' runs the line without showing it; the sign is removed so that it does not
        // become part of the command's name.
        if (line.starts_with('@')) {
            line.erase(0, 1);
        } else if (_display) {
            _display->Write(std::string(Prompt) + line);
        }
        ProcessCommandInternal(line);
        if (_display) {
            _display->Write("");
        }
    }
}

void DevConsole::RunBatchFile(std::string_view filePath) {
    // A file that runs itself, directly or through others, would never end.
    if (_runningBatches.contains(filePath)) {
        throw CommandError(fmt::format("Batch file '{}' is already running.", filePath));
    }
    engine::AssetPtr<engine::TextAsset> text = engine::AssetCatalog::Current().LoadBuiltIn<engine::TextAsset>(filePath);
    if (!text) {
        throw CommandError("File not found");
    }
    // Declared before the guard and so destroyed after it, which keeps the guard's reference valid
    // when it erases the entry.
    const std::string key(filePath);
    // Marked only once the file is found, so a missing file leaves no entry behind.
    _runningBatches.insert(key);
    struct Release {
        std::set<std::string, std::less<>>& Running;
        const std::string& Key;
        // Runs on return and on an exception alike, so the file can be started again later. If a
        // runs b and b runs a, the inner call throws, b reports that line as failed and continues
        // with its next one.
        ~Release() { Running.erase(Key); }
    } release{_runningBatches, key};
    std::istringstream reader(text->Text);
    ProcessBatch(reader);
}

std::string DevConsole::GetInnerExceptionMessage(const std::exception& failure) {
    std::vector<std::string> messages;
    CollectMessages(failure, messages);
    return messages.back();
}

// Splits at spaces and keeps quoted text together: say "a b" c gives say, a b and c. Tabs do not
// separate tokens.
std::vector<std::string> DevConsole::Tokenize(std::string_view line) {
    // By hand: the pattern ["].+?["]|[^ ]+ makes std::regex recurse once per character and overflow on long lines.
    std::vector<std::string> tokens;
    const std::size_t size = line.size();
    std::size_t at = 0;
    while (at < size) {
        if (line[at] == ' ') {
            at++;
            continue;
        }
        std::size_t end = std::string_view::npos; // one past the token
        if (line[at] == '"') {
            // A quote, at least one character other than a line break, and the nearest quote after it.
            for (std::size_t i = at + 1; i < size; i++) {
                if (line[i] == '\n' || line[i] == '\r') {
                    break;
                }
                // Two places on at the earliest, so there is at least one character between the
                // quotes. A lone pair "" fails this test, is taken as plain text and becomes an
                // empty token.
                if (line[i] == '"' && i >= at + 2) {
                    end = i + 1;
                    break;
                }
            }
        }
        if (end == std::string_view::npos) {
            // Plain text, or a quote that is never closed, runs to the next space: "ab cd without
            // its closing quote gives ab and cd.
            end = line.find(' ', at);
            if (end == std::string_view::npos) {
                end = size;
            }
        }
        std::string_view token = line.substr(at, end - at);
        // Trims quotes and spaces from both ends, so " a " in quotes becomes a, while a quote
        // inside a word, as in a"b, stays.
        const std::size_t first = token.find_first_not_of("\" ");
        if (first == std::string_view::npos) {
            tokens.emplace_back();
        } else {
            const std::size_t last = token.find_last_not_of("\" ");
            tokens.emplace_back(token.substr(first, last - first + 1));
        }
        // The end always lies beyond the start, so the loop moves on. Text directly after a
        // closing quote begins a new token.
        at = end;
    }
    return tokens;
}

// Returns null for an unknown name. The map keeps the command, so the pointer is valid until that
// command is removed or the map is cleared.
const DevConsole::CommandInfo* DevConsole::GetCommand(std::string_view name) const {
    auto it = _dicCommands.find(name);
    return it == _dicCommands.end() ? nullptr : it->second.get();
}

std::vector<const DevConsole::CommandInfo*> DevConsole::GetCommandList() const {
    std::vector<const CommandInfo*> list;
    list.reserve(_dicCommands.size());
    for (const auto& [name, command] : _dicCommands) {
        list.push_back(command.get());
    }
    // Compares without regard to case, so "Fps" sorts after "bg.a" although its capital has the
    // lower code. Names are unique in the map, so no two entries are equal.
    std::sort(list.begin(), list.end(), [](const CommandInfo* a, const CommandInfo* b) {
        const std::string lowerA = Lower(a->Command);
        const std::string lowerB = Lower(b->Command);
        if (lowerA != lowerB) {
            return lowerA < lowerB;
        }
        // Same letters: at the first difference the lower-case letter (the higher code) comes first.
        return a->Command > b->Command;
    });
    return list;
}

// Finds names that contain the text in any case and orders them by where it occurs with exact
// case. A match in another case only gets -1 and comes first: for "time", "fps.refreshTime" is
// listed ahead of "time.now", which has 0.
std::vector<const DevConsole::CommandInfo*> DevConsole::GetCommandList(std::string_view text) const {
    const std::string lowered = Lower(text);
    std::vector<std::pair<long, const CommandInfo*>> matches;
    for (const CommandInfo* command : GetCommandList()) {
        if (Lower(command->Command).find(lowered) == std::string::npos) {
            continue;
        }
        const std::size_t position = command->Command.find(text);
        matches.emplace_back(position == std::string::npos ? -1L : static_cast<long>(position), command);
    }
    // A stable sort, so names with the same position keep the alphabetical order of
    // GetCommandList.
    std::stable_sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const CommandInfo*> list;
    list.reserve(matches.size());
    for (const auto& match : matches) {
        list.push_back(match.second);
    }
    return list;
}

void DevConsole::ClearCommand() {
    // The registration flag stays set, so another Initialize does not bring the built-in commands
    // back.
    _dicCommands.clear();
}

// Aliases are separate entries: removing "help" leaves "?" in place. Returns false when there is
// no such name.
bool DevConsole::RemoveCommand(std::string_view name) {
    auto it = _dicCommands.find(name);
    if (it == _dicCommands.end()) {
        return false;
    }
    _dicCommands.erase(it);
    return true;
}

// ---- the core's commands -------------------------------------------------------------------------

std::string GameConsoleCommand::Help(std::string_view filter) {
    // The filter ignores case, and an empty one matches every command, because an empty text is
    // found at position 0.
    const std::string lowered = Lower(filter);
    std::string text;
    for (const DevConsole::CommandInfo* command : DevConsole::Instance().GetCommandList()) {
        if (Lower(command->Command).find(lowered) == std::string::npos) {
            continue;
        }
        text += fmt::format("{} : {}\n", command->Command, command->Title.value_or(""));
    }
    text += "\n* For more command information, type '[command] ?'.\n";
    return text;
}

// Describes one command, as shown for "?" after its name. For "fps.show" the member line reads
// "instance property" and the syntax line "fps.show [(Boolean)value]".
std::string GameConsoleCommand::Help(const DevConsole::CommandInfo& command) {
    std::string text = command.Title.value_or("") + "\n\n";
    text += "Member type: \n";
    text += fmt::format("\t{} {}\n\n", command.IsStatic() ? "static" : "instance", ToText(command.Kind()));
    text += "Syntax: \n";
    text += fmt::format("\t{} {}\n", command.Command, command.Parameters());
    if (!command.Description.empty()) {
        text += "\n" + command.Description;
    }
    return text;
}

std::vector<Declaration> GameConsoleCommand::ConsoleCommands() {
    auto help = std::make_shared<const Member>(
        MethodMember{"Help",
                     &CoreType(),
                     true,
                     {ParameterInfo{"filter", ValueType::String, std::string(), {}}},
                     [](void*, const std::vector<Value>& arguments) -> std::optional<Value> {
                         // The index is valid without a check: Process fills in the default when
                         // no filter is typed, so one argument is always there.
                         return Value(Help(std::get<std::string>(arguments[0])));
                     }});
    return {Declaration{"help", "Show all commands.", {"?"}, {}, std::move(help)}};
}

std::vector<Declaration> BatchCommand::ConsoleCommands() {
    auto run = std::make_shared<const Member>(
        MethodMember{"Run",
                     &BatchType(),
                     true,
                     {ParameterInfo{"filePath", ValueType::String, std::nullopt, {}}},
                     [](void*, const std::vector<Value>& arguments) -> std::optional<Value> {
                         Run(std::get<std::string>(arguments[0]));
                         return std::nullopt;
                     }});
    return {Declaration{"run", "Run batch file from Resources folder", {}, {}, std::move(run)}};
}

// A class's commands are registered only if its function is listed here. The order counts when two
// share a name, since AddCommand keeps the first.
const std::vector<DeclarationSource>& DeclaringClasses() {
    static const std::vector<DeclarationSource> classes = {
        &GameConsoleCommand::ConsoleCommands,
        &BatchCommand::ConsoleCommands,
        &UIConsoleDisplay::ConsoleCommands,
        &UIConsoleDisplay::CheatCommands,
        &SampleCommand::ConsoleCommands,
        &SampleCommandMono::ConsoleCommands,
        &ShowFPS::ConsoleCommands,
        &CommandPerformanceTest::ConsoleCommands,
        &LobbyDefine::PostProcessing::ConsoleCommands,
    };
    return classes;
}

} // namespace DC
