#pragma once
// A zip file made in memory from named parts, as XLSX and ODS files are:
// the parts go in the order added, each deflated unless asked to be stored
// as it is (an ODS file's first part, "mimetype", must be). A part may come
// in pieces, packed one after the other without being joined first. The
// packing itself is libzip's.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/SheetText.h"

namespace valembra {

class ZipPackage {
public:
    void add(std::string name, std::string_view bytes, bool stored = false);
    void addXml(std::string name, XmlText xml);
    void addPieces(std::string name, std::vector<XmlText> pieces);
    // The zip file's bytes. Throws std::bad_alloc when the memory runs out,
    // the only way packing in memory can fail.
    std::string bytes() const;
    // How many bytes the parts take unpacked.
    std::uint64_t unpackedSize() const;

private:
    struct Part {
        std::string name;
        std::vector<XmlText> pieces;
        bool stored;
    };
    std::vector<Part> parts_;
};

}  // namespace valembra
