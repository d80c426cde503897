/*
 * Record lines are accepted and dropped, and fields read as 0 or empty text whatever bytes the
 * reader holds.
 */
#include "console/record_file.h"

namespace console {
RecordWriter::RecordWriter(const std::string& fileName, Where) : target_(fileName) {}
RecordWriter::~RecordWriter() = default;
void RecordWriter::zoned(std::initializer_list<long double>, Where) {}
void RecordWriter::delimited(std::string_view, Where) {}
void RecordWriter::delimited(std::string_view, long double, Where) {}
void RecordWriter::formatted(std::string_view, std::initializer_list<long double>, Where) {}
void RecordWriter::close(Where) {}
void RecordWriter::put(std::string_view, const Where&) {}
FieldReader::FieldReader(const std::string&, Where) {}
FieldReader FieldReader::fromBytes(std::string bytes) { FieldReader r; r.data_ = std::move(bytes); return r; }
long double FieldReader::number(Where) { return 0; }
std::string FieldReader::text(Where) { return {}; }
// Hands the caller's mark to both calls, so a fault reports the line that asked for the field and
// not this one.
float FieldReader::real(Where where) { return toReal(number(where), where); }
std::int16_t FieldReader::integer(Where where) { return toInt(number(where), where); }
}  // namespace console
