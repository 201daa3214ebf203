/*
 * Builds ZIP archives as byte strings and can break one on purpose. MakeZip writes the given
 * entries through libzip into a memory buffer and returns its bytes; Damage then alters a stored
 * entry so that reading it fails while the archive still opens.
 */
#pragma once
// Real ZIP archives for the tests, made in memory with libzip.

#include <zip.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace nettest {

struct ZipEntry {
    std::string Name;
    std::string Data;
    bool Stored = false; // kept uncompressed, so a test can find and damage its bytes
};

// Entries keep their order and their names are not checked, so tests can pass names such as
// "../x.json". Throws std::runtime_error when a libzip step for building the archive fails.
inline std::string MakeZip(const std::vector<ZipEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer) {
        throw std::runtime_error("zip_source_buffer_create failed");
    }
    // Closing or discarding the archive drops one reference to the buffer. This extra one keeps it
    // alive so the finished bytes can be read afterwards.
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer);
        throw std::runtime_error("zip_open_from_source failed");
    }
    for (const ZipEntry& entry : entries) {
        // The final 0 leaves ownership of the bytes with the entry; libzip reads them only in
        // zip_close, so entries must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive, entry.Data.data(), entry.Data.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.Name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add takes over the source only on success, so after a failure it is freed
            // here.
            zip_source_free(data);
            zip_discard(archive);
            zip_source_free(buffer);
            throw std::runtime_error("zip_file_add failed for " + entry.Name);
        }
        if (entry.Stored) {
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
    }
    // The archive is really written here. If that fails the handle stays open and has to be
    // discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        zip_source_free(buffer);
        throw std::runtime_error("zip_close failed");
    }
    std::string bytes;
    if (zip_source_open(buffer) == 0) {
        // Seeking to the end gives the size; going back to the start is needed because reading
        // begins at the current position.
        zip_source_seek(buffer, 0, SEEK_END);
        const zip_int64_t size = zip_source_tell(buffer);
        zip_source_seek(buffer, 0, SEEK_SET);
        bytes.resize(static_cast<std::size_t>(size));
        zip_source_read(buffer, bytes.data(), static_cast<zip_uint64_t>(size));
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

// Flips one byte of `data` inside the archive (a stored entry's bytes), so its checksum no longer matches.
inline std::string Damage(std::string archive, const std::string& data) {
    // Finds the data only if the entry was stored: 4096 equal letters would be deflated to a few
    // bytes and the search would throw.
    const std::size_t at = archive.find(data);
    if (at == std::string::npos) {
        throw std::runtime_error("entry data not found in the archive");
    }
    // Changes the middle byte and keeps the length: with 4096 times 'q', byte 2048 becomes 'Q'.
    archive[at + data.size() / 2] ^= 0x20;
    return archive;
}

} // namespace nettest
