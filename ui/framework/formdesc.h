#pragma once

#include "core/util/error.h"
#include "ui/framework/formdesc_items.h"

#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>

// Screen-form descriptions ("ekraanivorm"): which head fields a document
// window shows, with which captions, which the user may edit, which are
// mandatory or computed; the document's extra variables; and, for stock
// documents, the row tables with their columns.
//
// A description is the same byte stream in the VORM_SISU column of
// EKRAANIVORMID (central and company databases) and in ".eff" files:
//
//   caption, name (strings); version (int32, this program writes 2);
//   from version 2 on: created, modified (date-times), comment (string);
//   controls, variables (arrays: int32 count, then the records);
//   then what the derived description adds (row tables, flags).
//
// Loading never trusts the stream: negative or oversized counts and string
// lengths, a stream that ends early or an element record of an unknown item
// version raise EZQError, and the description keeps its content as it was.

namespace zq::ui {

// A description written by a newer program than this one.
class EFormDescNewerFormat : public zq::util::EZQError {
public:
    explicit EFormDescNewerFormat(qint32 version);
};

using TFormControls = zq::util::TStoredIdDyn_mas<TFormControlDesc*, QString>;
using TFormVariables = zq::util::TStoredIdDyn_mas<TVariableDesc*, QString>;
using TFormGrids = zq::util::TStoredIdDyn_mas<TGridDesc*, QString>;

class TDocFormDesc {
public:
    // The description version this program writes and the newest it reads.
    static constexpr qint32 kCurrentVersion = 2;

    // Cleared: no controls or variables, empty texts, read version 0,
    // created today, modified 01.01.1991.
    TDocFormDesc();
    virtual ~TDocFormDesc();
    TDocFormDesc(const TDocFormDesc&) = delete;
    TDocFormDesc& operator=(const TDocFormDesc&) = delete;

    // Stamps modified with today's date (no time), then writes the stream.
    virtual void SaveToStream(QIODevice& stream);
    // Replaces the whole content with the stream's. A stream of a newer
    // version raises EFormDescNewerFormat after taking over only caption,
    // name and read version; any other failure leaves the description as it
    // was. A stream of version 1 or less has no dates and no comment: both
    // dates become 01.01.1991 and the comment stays.
    void LoadFromStream(QIODevice& stream);
    // Removes the controls; caption empty, read version 0, created today,
    // modified 01.01.1991. Name, comment and variables stay.
    virtual void Clear();

    // With an empty grid system name: a control with that system name exists
    // and is enabled. A description without row tables has no grid, so any
    // grid system name gives false.
    virtual bool IsFieldEnabled(const QString& sysName, const QString& gridSysName) const;
    // The same look-up; true when the element is enabled, or visible with an
    // empty formula: only such fields take values copied from other data.
    virtual bool IsFieldInput(const QString& sysName, const QString& gridSysName) const;

    // The control whose system name equals fieldName, appended when there is
    // none; with overwrite set an existing control takes the given values and
    // loses its automatic recalculation, else it stays as it is.
    TFormControlDesc* AddControl(const QString& fieldName, const QString& caption, const QString& sysName,
                                 bool visible, bool enabled, bool overwrite, const QString& formula = {},
                                 bool required = false);
    // Appends a variable without looking for an existing one.
    TVariableDesc* AddVariable(const QString& name, qint32 dataType, const QString& formula);

    // Appends "UUS_VALI" / "UUS_MUUTUJA" with the smallest free number from 1
    // to 9999 (9999 when all are taken) and returns the new index.
    int NewControl();
    int NewVariable();

    // One line per control: field name, separator, caption, separator,
    // system name.
    void ListControls(QStringList& lines, const QString& separator) const;
    // One line per variable: its name.
    void ListVariables(QStringList& lines) const;

    // Exact, case-sensitive key matches, or nullptr.
    TFormControlDesc* findControl(const QString& key) const { return m_controls.FindObject(key); }
    TVariableDesc* findVariable(const QString& key) const { return m_variables.FindObject(key); }

    TFormControls& Controls() { return m_controls; }
    const TFormControls& Controls() const { return m_controls; }
    TFormVariables& Variables() { return m_variables; }
    const TFormVariables& Variables() const { return m_variables; }

    QDateTime Created() const;
    void setCreated(const QDateTime& value);
    QDateTime Modified() const;
    void SetModified(const QDateTime& value);
    // The stored day counts, kept exactly as read so that they travel
    // through loading and saving unchanged.
    double createdDays() const { return m_created; }
    double modifiedDays() const { return m_modified; }

    // The version found in the stream; 0 in a cleared description.
    qint32 ReadVersion() const { return m_readVersion; }
    static constexpr qint32 CurrentVersion() { return kCurrentVersion; }

    QString caption; // the form caption
    QString name;    // the description name; VORM_NIMI carries the same
    QString comment; // the author's own note

protected:
    // A new, cleared description of the same class, for a staged load.
    virtual std::unique_ptr<TDocFormDesc> createBlank() const;
    // Reads the stream into this (fresh) description, base part first.
    virtual void readContent(QIODevice& stream);
    // Exchanges the content with other, which is of the same class.
    virtual void swapContent(TDocFormDesc& other);

    // The element the two queries look at: with an empty grid system name
    // the control with that system name; otherwise none here.
    virtual const TFormControlDesc* findQueryElement(const QString& sysName,
                                                     const QString& gridSysName) const;

private:
    double m_created = 0;
    double m_modified = 0;
    qint32 m_readVersion = 0;
    TFormControls m_controls;
    TFormVariables m_variables;
};

// A description with row tables.
class TDocFormDescGrids : public TDocFormDesc {
public:
    TDocFormDescGrids() = default;

    void SaveToStream(QIODevice& stream) override;
    // The base's clear, and the row tables are removed.
    void Clear() override;

    // The grid whose system name equals the given name, or a new cleared
    // one with that name and system name, appended. The look-up compares the
    // display name the callers pass with the system names, so the built-in
    // layout, whose names and system names differ, always appends.
    TGridDesc* AddGrid(const QString& name, const QString& sysName);
    // One line per grid: its name (not its system name).
    void ListGrids(QStringList& lines) const;
    TGridDesc* findGrid(const QString& key) const { return m_grids.FindObject(key); }
    // The description uses the field: with an empty table name a head
    // control of that field name, else a column of that field name in the
    // table of that system name; it counts when it is shown, or usable with
    // no formula to fix its value.
    bool IsGridFieldUsed(const QString& fieldName, const QString& tableName) const;

    TFormGrids& Grids() { return m_grids; }
    const TFormGrids& Grids() const { return m_grids; }

protected:
    std::unique_ptr<TDocFormDesc> createBlank() const override;
    void readContent(QIODevice& stream) override;
    void swapContent(TDocFormDesc& other) override;
    // With a grid system name the queries look at the grid with that system
    // name and there at its first column whose field name (not system name)
    // equals sysName.
    const TFormControlDesc* findQueryElement(const QString& sysName,
                                             const QString& gridSysName) const override;

private:
    TFormGrids m_grids;
};

// The description of cash documents: head fields and the cash flag.
class RDokForm : public TDocFormDesc {
public:
    RDokForm() = default;

    void SaveToStream(QIODevice& stream) override;
    // Cash true, then the base's clear.
    void Clear() override;

    // The built-in cash-document content: Clear, then the 23 head fields of
    // a cash document. Name, comment and variables stay as Clear leaves
    // them.
    static void FillDefaults(RDokForm& description);

    bool cash = true; // "Sularaha"

protected:
    std::unique_ptr<TDocFormDesc> createBlank() const override;
    void readContent(QIODevice& stream) override;
    void swapContent(TDocFormDesc& other) override;
};

// ".eff" files hold one description stream and nothing else. Saving writes
// a temporary file and puts it in place only when the whole stream is
// written, so a failure leaves an existing file as it was.
void saveFormDescToFile(TDocFormDesc& description, const QString& path);
void loadFormDescFromFile(TDocFormDesc& description, const QString& path);

// Exchanges the elements of two arrays (ownership goes with them).
template <typename T> void swapDynMasElements(zq::util::TDyn_mas<T>& a, zq::util::TDyn_mas<T>& b) {
    std::vector<T> fromA;
    std::vector<T> fromB;
    while (!a.IsEmpty())
        fromA.push_back(a.Remove(a.Count() - 1));
    while (!b.IsEmpty())
        fromB.push_back(b.Remove(b.Count() - 1));
    for (auto it = fromB.rbegin(); it != fromB.rend(); ++it)
        a.Add(*it);
    for (auto it = fromA.rbegin(); it != fromA.rend(); ++it)
        b.Add(*it);
}

} // namespace zq::ui
