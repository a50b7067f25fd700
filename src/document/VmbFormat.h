#pragma once
// The bytes of a ".vmb" document file: one tagged line per non-empty table
// row and per comment line, each ended by CR LF. Turning a document into
// bytes and back is all this file does; reaching the disk is VmbFile's job.

#include <string>
#include <string_view>

#include "document/Document.h"

// The file's bytes: Windows-1252 when every character fits, otherwise UTF-8
// behind a byte-order mark. Rows 1 to row count - 2 of each table are
// written, empty ones skipped; the comment lines follow, except a last empty
// one (the text after a final line break).
std::string writeVmb(const Document& document);

// A fresh document filled from any bytes. Unknown lines are skipped; each
// table's rows fill from row 1 on in the order read, also past its row count.
// The derived tables grow so that every row read lies within their row count.
// The file name is left empty and the document is not modified.
Document readVmb(std::string_view bytes);
