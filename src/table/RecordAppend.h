// Adding records at the end of the table: a blank one, or a copy of the current one.
#pragma once

// Appends a blank record and makes it current; true when it was appended. After a failure (reported)
// the table file, RecordBuffer and CurrentRecord are as they were.
bool AppendBlankRecord();

// Appends a copy of RecordBuffer and makes it current; true when it was appended. Each memo the
// record refers to is written anew at the end of the memo file, so the copy refers to blocks of its
// own and a memo edited in one record never changes the other's (an empty memo is copied as none).
// When a memo cannot be read or
// written, or the record cannot be appended, the append is refused with that file's message, and
// both files, RecordBuffer and CurrentRecord are as they were.
bool AppendRecordCopy();
