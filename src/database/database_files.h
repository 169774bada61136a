// The airport database all_fs_airports.dat and the airspace-file list
// world_airspaces.lst.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "database/airport_db.h"
#include "io/file_io.h"
#include "model/airport_record.h"

namespace tarmaq {

inline constexpr const char* kDatabaseFileName = "all_fs_airports.dat";
inline constexpr const char* kAirspaceListFileName = "world_airspaces.lst";

// Both writers take the list with its spare element: count + 1 records or
// entries are written.
std::vector<uint8_t> Encode_Airport_Db(const std::vector<AirportRecord>& db, int32_t count);
std::vector<uint8_t> Encode_Airspace_Files(const std::vector<std::string>& files, int32_t count);

// The first problem found decides the result.
enum class DbReadResult {
    Ok,
    Missing,  // the file could not be opened
    Short,    // the file ends before its spare record, or before the elements an
              // array or text announces
    Damaged,  // before the spare record: a dimension count other than 0 or 1; a
              // lower bound other than 0; an element count of 0 or less; a count
              // field that disagrees with its array (Runways and Ils: no array and
              // count 0, or count + 1 elements; the other three: exactly count)
};
// What is wrong with a file, as a message goes on after "The file ... is damaged (".
const char* Db_Read_Result_Text(DbReadResult result);

// Decodes the records of a file up to its spare, the empty record or entry
// that ends them; whatever follows the spare is ignored. count comes in as the
// count the settings file gives and is trusted while the file bears it out
// (the record at index count is the spare). Where the file holds another
// number of records, sound by its own array and text counts, it is read by
// its own: the records up to its first empty one. count then goes out as the
// file's own count; on any result but Ok it is left as it came and the list
// is one empty element.
DbReadResult Decode_Airport_Db(const std::vector<uint8_t>& bytes, int32_t& count, std::vector<AirportRecord>& db);
DbReadResult Decode_Airspace_Files(const std::vector<uint8_t>& bytes, int32_t& count, std::vector<std::string>& files);

// Checks the records of a database image as Decode_Airport_Db reads them, with
// the same result and count, and notes where each begins (the spare's too),
// without building any record. With pieces above 1 the image is walked in that
// many stretches side by side first, with the same result.
DbReadResult Index_Airport_Db(const uint8_t* data, size_t size, int32_t& count, std::vector<size_t>& starts,
                              unsigned pieces = 1);
// The bytes of an image worth a stretch of their own when a normal start reads it.
inline constexpr size_t kIndexStretchBytes = size_t{1} << 20;
// Appends the first n records of list to out as the database file holds them,
// noting where each begins.
void Encode_Airports(const std::vector<AirportRecord>& list, size_t n, std::vector<uint8_t>& out,
                     std::vector<size_t>& starts);
// The record that begins at start in an image Index_Airport_Db found sound.
AirportRecord Decode_Airport_At(const uint8_t* data, size_t size, size_t start);

// Each file replaces the old one only once it is whole and on disk; false,
// with the old file untouched, when the write fails. The records are streamed
// through a small buffer.
bool Write_Airport_Db(const std::string& path, const std::vector<AirportRecord>& db, int32_t count);
// The same from the database in memory; an image of count + 1 records is
// written as it is.
bool Write_Airport_Db(const std::string& path, AirportDb& db, int32_t count);
bool Write_Airspace_Files(const std::string& path, const std::vector<std::string>& files, int32_t count);
// The list written into a replacement, which is then finished, not put in place.
bool Write_Airspace_Files(FileReplacement& out, const std::vector<std::string>& files, int32_t count);

// The database file as a build writes it: each scenery file's records as the
// build appends them to its database (the bytes of Encode_Airports), then the
// spare at Finish, which puts the file in place of the old one. The disk gets
// the file while the build goes on, not all at its end.
class AirportDbFile {
public:
    explicit AirportDbFile(const std::string& path) : path_(path), out_(std::make_unique<FileReplacement>(path)) {}
    void Append(const std::vector<uint8_t>& encoded) {
        out_->Write(encoded.data(), encoded.size());
        appended_ += encoded.size();
    }
    // db: the database the appended records were added to. Gives what
    // Write_Airport_Db(path, db, count) gives, and writes the same bytes.
    bool Finish(AirportDb& db, int32_t count);
    // The first half of Finish: the file whole and on disk under its
    // temporary name, for Replacement() to put in place.
    bool Finish_Temporary(AirportDb& db, int32_t count);
    FileReplacement& Replacement() { return *out_; }

private:
    std::string path_;
    std::unique_ptr<FileReplacement> out_;
    size_t appended_ = 0;
};
// The database keeps the file's image; on any result but Ok it is left as
// one empty element.
DbReadResult Read_Airport_Db(const std::string& path, int32_t& count, AirportDb& db);
DbReadResult Read_Airspace_Files(const std::string& path, int32_t& count, std::vector<std::string>& files);

}  // namespace tarmaq
