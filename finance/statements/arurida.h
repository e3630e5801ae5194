#pragma once

#include <QIODevice>
#include <QString>

namespace zq::statements {

class TAruMaster;

// The base of a statement line: the container that holds it and the font of
// the printed line. A plain TAruRida is a sub-line that the calculation
// makes at run time; it is never stored.
class TAruRida {
public:
    explicit TAruRida(TAruMaster* owner);
    virtual ~TAruRida() = default;
    TAruRida(const TAruRida&) = delete;
    TAruRida& operator=(const TAruRida&) = delete;

    virtual void LoadFromStream(QIODevice& stream);
    virtual void SaveToStream(QIODevice& stream);
    virtual QString GetListText() const;
    // Rewrites the line's references to line oldNr as references to newNr.
    virtual void RenumberRefs(qint32 oldNr, qint32 newNr);
    virtual QString GetCellText(int column) const;

    TAruMaster* Owner() const { return m_owner; }

    bool Bold = false;
    bool Italic = false;

private:
    TAruMaster* m_owner;
};

} // namespace zq::statements
