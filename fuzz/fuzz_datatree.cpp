// Feeds arbitrary bytes to the data-tree reader. Whatever the input, loading
// must end in a tree or an EQuenbyError; a tree that loaded must write XML
// that reads back to the same tree.
#include "foundation/DataTree.h"
#include "foundation/Errors.h"

#include <cstdint>
#include <cstdlib>

namespace {

class FuzzTree : public TDataTree
{
public:
    void Load(const QByteArray &bytes) { LoadFromBytes(bytes, QStringLiteral("fuzz.xml")); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    FuzzTree tree;
    try {
        tree.Load(bytes);
    } catch (const EQuenbyError &) {
        return 0;
    }
    const QString written = tree.XML();
    TDataTree reread;
    reread.LoadFromXML(written);
    if (reread.XML() != written)
        std::abort();
    return 0;
}
