/*
 * Writes table files into a folder, either from a ZIP archive held in memory or from another
 * folder. Unpack walks the archive's entries, lets IsTableEntry choose by name and ContainedTarget
 * work out the path, and passes over entries that either turns down. WriteEntry then streams each
 * one into a temporary file and renames it over the target. Replacement is therefore per file:
 * when an entry fails, the ones before it stay written. Failures come back as engine::Result, with
 * the path or entry in the text where one is concerned.
 */
#include "net/TableUnpack.h"

#include <zip.h>

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace TableUnpack {
namespace {

struct ArchiveCloser {
    // The archive is only read, so there is nothing to commit and zip_discard, which cannot fail,
    // is enough.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A name beside `target` that no other writer picks.
fs::path TemporaryBeside(const fs::path& target) {
    // The file sits in the target's own folder so that the final rename stays within one file
    // system. "Card.json" gives ".Card.json.", 16 hex digits and ".part", an ending that neither
    // table-name test accepts.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    return target.parent_path() / fmt::format(".{}.{:016x}.part", target.filename().string(), generator());
}

// Whether `path` lies below `folder`, comparing whole components (so "BaseTableX" is not inside "BaseTable").
bool IsInside(const fs::path& folder, const fs::path& path) {
    // Both paths must already be normalised, since ".." would be compared as an ordinary
    // component. A path equal to the folder gives false, as nothing is left after the common part.
    auto f = folder.begin();
    auto p = path.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (p == path.end() || *f != *p) {
            return false;
        }
    }
    return p != path.end() && !p->empty();
}

engine::Result<void> WriteEntry(zip_t* archive, zip_uint64_t index, const std::string& name, const fs::path& target) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        return engine::MakeError(fmt::format("cannot create {}: {}", target.parent_path().string(), ec.message()));
    }
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        return engine::MakeError(fmt::format("cannot open entry {}: {}", name, zip_strerror(archive)));
    }
    const fs::path temporary = TemporaryBeside(target);
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(temporary.c_str(), "wb"));
    if (!out) {
        return engine::MakeError(fmt::format("cannot write {}: {}", temporary.string(), std::strerror(errno)));
    }
    // Callers build the message before this runs, so errno is read before closing and removing can
    // change it. The file is closed first, then removed.
    auto fail = [&](std::string why) -> engine::Result<void> {
        out.reset();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return engine::MakeError(std::move(why));
    };
    std::array<char, 64 * 1024> buffer{};
    for (;;) {
        const zip_int64_t read = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (read < 0) {
            // Also where a checksum that does not match is reported, at the end of the entry.
            return fail(fmt::format("cannot read entry {}: {}", name, zip_file_strerror(entry.get())));
        }
        if (read == 0) {
            break;
        }
        if (std::fwrite(buffer.data(), 1, static_cast<std::size_t>(read), out.get()) != static_cast<std::size_t>(read)) {
            return fail(fmt::format("cannot write {}: {}", temporary.string(), std::strerror(errno)));
        }
    }
    // fwrite may only have filled the stdio buffer, so a full disk can first show up in the flush
    // or the close. Both are checked before the rename, or a cut-off file could replace a good
    // one.
    if (std::fflush(out.get()) != 0 || std::ferror(out.get())) {
        return fail(fmt::format("cannot write {}: {}", temporary.string(), std::strerror(errno)));
    }
    // release gives up ownership first, so the deleter does not close the file a second time, and
    // the reset in fail then does nothing.
    if (std::fclose(out.release()) != 0) {
        return fail(fmt::format("cannot write {}: {}", temporary.string(), std::strerror(errno)));
    }
    // On POSIX the rename replaces an existing target in one step, so a reader opens either the
    // old file or the complete new one.
    fs::rename(temporary, target, ec);
    if (ec) {
        return fail(fmt::format("cannot replace {}: {}", target.string(), ec.message()));
    }
    return {};
}

} // namespace

bool IsTableEntry(std::string_view name) {
    constexpr std::string_view suffix = ".json";
    // Without this check the subtraction below would wrap round for names shorter than the suffix.
    if (name.size() < suffix.size()) {
        return false;
    }
    const std::string_view tail = name.substr(name.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const char c = tail[i];
        // Only ASCII letters are folded, independent of the locale: "Card.JSON" passes, and a
        // folder entry such as "cards/" does not.
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != suffix[i]) {
            return false;
        }
    }
    return true;
}

fs::path ContainedTarget(const fs::path& destination, std::string_view name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find('\0') != std::string_view::npos) {
        return {};
    }
    const fs::path relative{std::string(name)};
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        return {};
    }
    fs::path folder = destination.lexically_normal();
    // A path such as "/data/tables/" ends in an empty component that would match nothing in
    // IsInside, so it is cut to "/data/tables". The root has no relative part and is kept.
    if (folder.filename().empty() && folder.has_relative_path()) {
        folder = folder.parent_path(); // written with a final separator
    }
    // Normalising resolves ".." before the test: under "/data/tables", "sub/../Card.json" is kept
    // as "/data/tables/Card.json", while "../x.json" becomes "/data/x.json" and gives an empty
    // path.
    const fs::path target = (folder / relative).lexically_normal();
    if (!IsInside(folder, target)) {
        return {};
    }
    return target;
}

engine::Result<void> Unpack(std::string_view bytes, const fs::path& destination) {
    if (bytes.empty()) {
        return engine::MakeError("cannot open the archive: no bytes");
    }
    std::error_code ec;
    fs::create_directories(destination, ec);
    if (ec) {
        return engine::MakeError(fmt::format("cannot create {}: {}", destination.string(), ec.message()));
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It reads from the caller's bytes directly, so
    // they must stay alive until the archive is closed.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return engine::MakeError("cannot read the archive: " + text);
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        // The archive takes over the source only when opening succeeds, so on failure it is freed
        // here. The error text is copied before zip_error_fini releases it.
        zip_source_free(source);
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return engine::MakeError("cannot open the archive: " + text);
    }
    zip_error_fini(&error);

    const fs::path folder = fs::absolute(destination, ec).lexically_normal();
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        const char* rawName = zip_get_name(archive.get(), index, ZIP_FL_ENC_GUESS);
        if (!rawName) {
            return engine::MakeError(fmt::format("cannot read entry {}: {}", i, zip_strerror(archive.get())));
        }
        const std::string name = rawName;
        if (!IsTableEntry(name)) {
            continue;
        }
        const fs::path target = ContainedTarget(folder, name);
        // An entry without a usable target is skipped and does not fail the whole archive. If two
        // names lead to the same target, the later entry replaces the earlier.
        if (target.empty()) {
            continue;
        }
        if (auto written = WriteEntry(archive.get(), index, name, target); !written) {
            return written;
        }
    }
    return {};
}

engine::Result<void> CopyTables(const fs::path& source, const fs::path& destination) {
    std::error_code ec;
    fs::create_directories(destination, ec);
    if (ec) {
        return engine::MakeError(fmt::format("cannot create {}: {}", destination.string(), ec.message()));
    }
    // If the folder cannot be opened the iterator equals the end, the loop does not run and ec
    // keeps the error for the check after it. Subfolders are not entered.
    for (const fs::directory_entry& entry : fs::directory_iterator(source, ec)) {
        const fs::path& file = entry.path();
        // A separate code, so that a file whose type cannot be read is skipped without leaving an
        // error in ec.
        std::error_code kind;
        if (!entry.is_regular_file(kind) || file.extension() != ".json") {
            continue;
        }
        fs::copy_file(file, destination / file.filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            return engine::MakeError(fmt::format("cannot copy {}: {}", file.string(), ec.message()));
        }
    }
    if (ec) {
        return engine::MakeError(fmt::format("cannot list {}: {}", source.string(), ec.message()));
    }
    return {};
}

} // namespace TableUnpack
