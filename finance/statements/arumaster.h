#pragma once

#include "core/util/vektor.h"
#include "finance/statements/arurida.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

namespace zq::statements {

class TAruMasterRida;

// Which line's dependants a search looks for: the line by index (its object
// is taken from the index when not given) and a token code (0: any
// reference to the line).
struct DependentSearch {
    int lineIndex = 0;
    TAruMasterRida* line = nullptr;
    int tokenCode = 0;
};

// Where a search goes on: the line index and the last column examined there
// (0: none yet). A hit leaves it at the hit's line and column.
struct SearchResume {
    int lineIndex = 0;
    int column = 0;
};

// An ordered container of statement lines that owns them: clearing or
// destroying it destroys every line. It also keeps the position of the
// visible-line iteration, apart from the list's own current position.
class TAruMaster : public zq::util::Vektor<TAruRida*> {
public:
    TAruMaster() = default;
    ~TAruMaster() override;

    // A new empty line of the container's line class, owned by it but not
    // yet in the list.
    virtual TAruRida* NewRida() = 0;
    virtual bool IsVisible(int index) const;
    virtual void LoadFromStream(QIODevice& stream);
    virtual void SaveToStream(QIODevice& stream);
    virtual int VisibleCount() const;
    virtual TAruRida* FirstVisible();
    virtual TAruRida* NextVisible();
    virtual TAruRida* CurrentVisible() const;
    virtual TAruRida* VisibleAt(int n) const;
    virtual int ColumnCount() const;
    virtual bool IsLineContainer() const = 0;
    // The texts a statement run shows with its result; the calculation
    // answers them.
    virtual QString GetTitleString(int column, int flag) const;
    // Whether the line gives the column titles, which show it in place of a
    // row; the base has no such line.
    virtual bool IsColumnTitleRow(const TAruRida* line) const;
    // Whether the column belongs on screen; the base shows every one.
    virtual bool IsColumnShown(int column) const;
    virtual QString GetPeriood() const;
    virtual QString GetVPeriood() const;
    virtual QString GetLeping() const;
    virtual QString GetProjekt() const;
    virtual QString GetObjekt() const;
    virtual QString GetAruTitle() const;
    virtual QString GetEsitusValuuta() const;
    virtual QString GetEsitusValuutaStr() const;
    virtual QString GetAlgusKuupStr() const;
    virtual QString GetLopuKuupStr() const;
    virtual QString GetVPAlgusKuupStr() const;
    virtual QString GetVPLopuKuupStr() const;
    virtual QString GetDetRidadeExpSummad() const;
    virtual qint32 GetVersion() const = 0;
    virtual qint32 GetCurrentVersion() const = 0;

    // Destroys every line and leaves the container empty.
    void Clear() override;

    // The line count and the line records only. Reading first clears the
    // container; a line that fails to read is destroyed and the failure,
    // naming the line, goes on.
    void LoadLines(QIODevice& stream);
    void SaveLines(QIODevice& stream);

    // The next formula (columns 1 to 15, text cells excluded, the hide
    // condition not searched) that refers to the searched line, starting
    // after resume; true with resume at the hit. The searched line itself is
    // skipped unless includeSelf.
    bool FindDependentLine(DependentSearch& search, SearchResume& resume, bool includeSelf) const;
    // True when no other line refers to the line; otherwise false, and list
    // (when given) gets "Rida: <nr>  Summa: Sum<k>" per referring formula.
    bool ListDependentLines(TAruMasterRida* line, QStringList* list) const;

    // The stored line at the index, or nullptr (out of range or a sub-line).
    TAruMasterRida* lineAt(int index) const;

private:
    int m_visiblePos = -1;
};

} // namespace zq::statements
