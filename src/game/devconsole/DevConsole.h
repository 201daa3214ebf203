#pragma once
// Compiled only when QORVEL_DEV_TOOLS is 1 (developer builds); code outside this folder tests `#if QORVEL_DEV_TOOLS`.
//
// The developer console's core: a table of named commands, a tokeniser and executor for typed lines, a history,
// a batch runner, and a hook that copies every log line to the console's output. It knows nothing of screens: it
// writes through an IDisplay and finds the live objects of instance commands through an IInstanceHelper.
//
// Commands are declared by the classes that own them (a static `ConsoleCommands()` list of Declarations, listed
// once in DeclaringClasses()); the console collects them when it is first initialised. One console lives for the
// whole client (never destroyed: a line logged while the program ends must not reach a console that has gone).

#include "engine/Log.h"

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace DC {

// A class of the program as the console sees it: its short name, its base, and how to find its live objects.
struct TypeInfo {
    std::string_view Name;
    const TypeInfo* Base = nullptr;
    // The active live objects of this class (derived classes included), each as a pointer to this class.
    std::function<std::vector<void*>()> FindActive;

    // Strictly: a class does not derive from itself.
    bool DerivesFrom(const TypeInfo& other) const;
};

enum class MemberType { Method, Field, Property };
std::string_view ToText(MemberType kind);

// The types a command argument can be converted to; anything else is declared as Unsupported with its name.
enum class ValueType { Boolean, Int32, Int64, Single, Double, String, Unsupported };
using Value = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string>;

// A command's failure; `what()` is the message shown. Wrap a cause with std::throw_with_nested.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text to a value of the type ("True"/"False" in any letter case, optionally signed decimal integers, reals with
// "." as the point); throws CommandError on a text that does not convert or does not fit.
Value ParseValue(ValueType type, std::string_view text);
// A value's text form: "True"/"False", reals in their short form ("0.5").
std::string ToText(const Value& value);

struct ParameterInfo {
    std::string Name;
    ValueType Type = ValueType::String;
    std::optional<std::string> Default; // the default value's text; none: the argument is required
    std::string TypeName;               // the short name for an Unsupported type
};

// A declared method: called with the converted arguments; a result, when there is one, is written.
struct MethodMember {
    std::string Name;
    const TypeInfo* DeclaringType = nullptr;
    bool Static = true;
    std::vector<ParameterInfo> Parameters;
    std::function<std::optional<Value>(void* object, const std::vector<Value>& arguments)> Call;
};

// A declared field or property: read with no argument, set with one.
struct VariableMember {
    std::string Name;
    const TypeInfo* DeclaringType = nullptr;
    MemberType Kind = MemberType::Field; // Field or Property
    bool Static = true;
    ValueType Type = ValueType::String;
    std::string TypeName; // the short name for an Unsupported type
    std::function<Value(void* object)> Get;
    std::function<void(void* object, const Value& value)> Set;
};

using Member = std::variant<MethodMember, VariableMember>;

// One command declaration on a member: its name, title, aliases and description lines.
struct Declaration {
    std::string Command;
    std::optional<std::string> Title;
    std::vector<std::string> Aliases;
    std::vector<std::string> Descriptions;
    std::shared_ptr<const Member> Target;
};

class IDisplay {
public:
    virtual ~IDisplay() = default;
    virtual void Write(std::string_view message) = 0;
    virtual void WriteDebug(std::string_view message) = 0;
    virtual void WriteWarning(std::string_view message) = 0;
    virtual void WriteError(std::string_view message) = 0;
    virtual void Clear() = 0;
};

class IInstanceHelper {
public:
    virtual ~IInstanceHelper() = default;
    // The class every instance command's class must derive from; null when instance commands are not possible.
    virtual const TypeInfo* GetInstanceType() const = 0;
    virtual std::vector<void*> FindObjectsOfType(const TypeInfo& type) const = 0;
};

class DevConsole {
public:
    // One entry of the table; a command and its alias are two entries sharing the member.
    class CommandInfo {
    public:
        CommandInfo(std::string command, std::optional<std::string> title, std::string description,
                    std::shared_ptr<const Member> member);
        virtual ~CommandInfo() = default;

        std::string Command;
        std::optional<std::string> Title;
        std::string Description;

        const std::string& MemberName() const;
        const TypeInfo* DeclaringType() const;
        MemberType Kind() const;
        const Member& Target() const { return *_member; }

        virtual std::string Parameters() const = 0;
        virtual bool IsStatic() const = 0;
        virtual void Process(IDisplay* display, void* object, const std::vector<std::string>& arguments) const = 0;
        virtual bool IsTypeSupported(IDisplay* display) const = 0;
        virtual bool IsInstanceSupported(IDisplay* display, const TypeInfo* instanceType) const;

    protected:
        std::shared_ptr<const Member> _member;
    };

    class CommandMethodInfo;
    class CommandVariableInfo;

    class HistoryInfo {
    public:
        void Add(std::string_view line);
        std::string Previous();
        std::string Next();
        const std::vector<std::string>& Data() const { return _data; }
        int SelectedIndex() const { return _selectedIndex; }
        void Clear();

    private:
        std::vector<std::string> _data;
        int _selectedIndex = 0;
    };

    static constexpr std::string_view Prompt = "> ";

    static DevConsole& Instance();

    // Binds the output and the finder, clears the output, collects the declared commands the first time, starts
    // copying log lines and writes the prompt. Called again, it rebinds; the log is heard once all the same.
    void Initialize(IDisplay* display, std::shared_ptr<IInstanceHelper> instanceHelper, bool echo = true);
    // Stops copying log lines; the table and the history stay. Harmless when not listening.
    void Shutdown();
    bool IsListening() const { return _subscription != 0; }
    // A display that is going away: the console writes to it no more.
    void ForgetDisplay(const IDisplay* display);

    void HandleLog(std::string_view text, std::string_view stackTrace, engine::LogLevel level);

    void RegisterAttributeCommands();
    void AddCommand(std::string name, std::optional<std::string> title, std::string description,
                    std::shared_ptr<const Member> member);
    bool AddCommand(std::shared_ptr<CommandInfo> command);

    IDisplay* GetDisplay() const { return _display; }
    IInstanceHelper* GetInstanceHelper() const { return _instanceHelper.get(); }

    // A typed line: echoed, kept in the history, run, "OK" on success, then a new prompt.
    void ProcessCommand(std::string_view line);
    // Tokenises and runs; true when a command ran without failure.
    bool ProcessCommandInternal(std::string_view line);
    // Runs one resolved command (null: not found); throws CommandError.
    void ProcessCommand(const CommandInfo* command, const std::vector<std::string>& arguments);
    // Runs a batch text line by line: "#" lines and blank lines skipped, "@" lines not echoed.
    void ProcessBatch(std::istream& reader);
    // Runs the batch file at `filePath` of the built-in resources; a file already running is refused.
    void RunBatchFile(std::string_view filePath);

    static std::string GetInnerExceptionMessage(const std::exception& failure);
    // The arguments of a line: double-quoted parts or runs of non-spaces, each without quotes and spaces at its ends.
    static std::vector<std::string> Tokenize(std::string_view line);

    const CommandInfo* GetCommand(std::string_view name) const;
    // Every entry by name, case-insensitively (lower case first between names that differ only in case).
    std::vector<const CommandInfo*> GetCommandList() const;
    // The entries whose name contains `text` in any case, by the position of `text` as typed (-1 when only
    // another case matches).
    std::vector<const CommandInfo*> GetCommandList(std::string_view text) const;
    void ClearCommand();
    // Takes one entry out of the table (a test's own commands); false when there is none of that name.
    bool RemoveCommand(std::string_view name);

    std::string GetHistoryPrevious() { return _history.Previous(); }
    std::string GetHistoryNext() { return _history.Next(); }
    HistoryInfo& History() { return _history; }
    bool PrintInputCommandLine() const { return _printInputCommandLine; }

    DevConsole(const DevConsole&) = delete;
    DevConsole& operator=(const DevConsole&) = delete;

private:
    DevConsole() = default;
    void Subscribe();

    IDisplay* _display = nullptr;
    std::shared_ptr<IInstanceHelper> _instanceHelper;
    std::map<std::string, std::shared_ptr<CommandInfo>, std::less<>> _dicCommands;
    bool _printInputCommandLine = true;
    bool _isRegister = false;
    HistoryInfo _history;
    int _subscription = 0;
    std::set<std::string, std::less<>> _runningBatches;
};

class DevConsole::CommandMethodInfo final : public DevConsole::CommandInfo {
public:
    using CommandInfo::CommandInfo;
    std::string Parameters() const override;
    bool IsStatic() const override;
    void Process(IDisplay* display, void* object, const std::vector<std::string>& arguments) const override;
    bool IsTypeSupported(IDisplay* display) const override;

private:
    const MethodMember& Method() const { return std::get<MethodMember>(*_member); }
    mutable std::optional<std::string> _parameString;
};

// Fields and properties: the same rules, told apart by the member's kind.
class DevConsole::CommandVariableInfo final : public DevConsole::CommandInfo {
public:
    using CommandInfo::CommandInfo;
    std::string Parameters() const override;
    bool IsStatic() const override;
    void Process(IDisplay* display, void* object, const std::vector<std::string>& arguments) const override;
    bool IsTypeSupported(IDisplay* display) const override;

private:
    const VariableMember& Variable() const { return std::get<VariableMember>(*_member); }
};

// The core's own commands: "help" ("?") and "run".
class GameConsoleCommand {
public:
    static std::string Help(std::string_view filter = {});
    static std::string Help(const DevConsole::CommandInfo& command);
    static std::vector<Declaration> ConsoleCommands();
};

class BatchCommand {
public:
    static void Run(std::string_view filePath) { DevConsole::Instance().RunBatchFile(filePath); }
    static std::vector<Declaration> ConsoleCommands();
};

// The classes that declare commands, in the order their commands are collected.
using DeclarationSource = std::vector<Declaration> (*)();
const std::vector<DeclarationSource>& DeclaringClasses();

} // namespace DC
