#pragma once

#include "core/util/dyn_mas.h"
#include "core/util/translation.h"
#include "ui/framework/formdesc_io.h"

#include <QIODevice>
#include <QString>
#include <QStringList>

// The elements of a screen-form description: head fields, row-table columns,
// extra variables and row tables. Each writes and reads its own record of the
// description stream.
//
// Records written by older programs have no tag: they start with the first
// real field and end before the automatic-recalculation flag. Every record
// this program writes is tagged ("VER$INF_FORMDESC" and the item version 2)
// and complete, also for elements that came from an untagged stream.
//
// When LoadFromStream raises (a damaged or truncated record) the element is
// left half read; the description readers make fresh elements and throw them
// away with the rest of a failed read.

namespace zq::ui {

// One head field of a document window. Its key is the system name.
class TFormControlDesc {
public:
    // Cleared; read version -1 (not read from a stream).
    TFormControlDesc();
    // Cleared, then field name, caption and system name all set to name.
    explicit TFormControlDesc(const QString& name);
    TFormControlDesc(const QString& fieldName, const QString& caption, const QString& sysName, bool visible,
                     bool enabled, const QString& formula, bool required, bool autoCalc);
    virtual ~TFormControlDesc() = default;
    TFormControlDesc(const TFormControlDesc&) = default;
    TFormControlDesc& operator=(const TFormControlDesc&) = default;

    virtual void SaveToStream(QIODevice& stream) const;
    virtual void LoadFromStream(QIODevice& stream);
    virtual QString GetKey() const { return sysName; }
    // The caption as the user reads it: the stored caption is the key a
    // description made from the defaults carries ("Kuupäev_2"), read
    // through the language file.
    QString shownCaption() const { return zq::util::_(caption); }
    // Texts empty, visible false, enabled true, required and automatic
    // recalculation false; the versions stay.
    virtual void Clear();
    // Overwrites the head-field settings as the Add operations do; the
    // automatic recalculation is switched off.
    void Assign(const QString& fieldName, const QString& caption, const QString& sysName, bool visible,
                bool enabled, const QString& formula, bool required);

    // The item version found in the stream; -1 when the element was never
    // read or its record had no tag.
    qint32 ReadVersion() const { return m_readVersion; }
    static constexpr qint32 WriteVersion() { return formdesc_io::kItemVersion; }

    QString fieldName; // the dataset field the control shows
    QString caption;
    QString sysName; // the name the program and the formulas find it by
    QString formula; // empty when the field is not computed
    bool visible = false;
    bool enabled = true; // false: read-only
    bool required = false;
    bool autoCalc = false;

protected:
    void saveControlFields(QIODevice& stream) const;
    void loadControlFields(QIODevice& stream);

private:
    qint32 m_readVersion = -1;
};

// Column alignments of a row table.
enum TGridColAlign : qint32 { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

// One column of a row table: a head field plus alignment and width. The
// stored alignment is kept as read, also outside 0..2; how such a column
// looks is the grid's business.
class TGridColDesc : public TFormControlDesc {
public:
    TGridColDesc() = default;
    explicit TGridColDesc(const QString& name)
        : TFormControlDesc(name) {}
    TGridColDesc(const QString& fieldName, const QString& caption, const QString& sysName, bool visible,
                 bool enabled, qint32 alignment, qint32 width, const QString& formula, bool required,
                 bool autoCalc);

    void SaveToStream(QIODevice& stream) const override;
    void LoadFromStream(QIODevice& stream) override;
    // The base's clear and alignment left; the width stays.
    void Clear() override;

    qint32 alignment = kAlignLeft;
    qint32 width = 64; // pixels
};

// Data types of an extra variable, with the editor's labels.
enum TVariableDataType : qint32 {
    kVarUndefined = 0, // "Defineerimata"
    kVarInteger = 1,   // "Täisarv"
    kVarMoney = 2,     // "Raha"
    kVarDate = 3,      // "Kuupäev"
    kVarString = 4,    // "String"
    kVarTime = 5,      // "Kellaaeg"
    kVarDateTime = 6,  // "KuupäevKell"
};

// An extra variable of a document, computed by a formula. Its key is the
// name.
class TVariableDesc {
public:
    TVariableDesc();
    virtual ~TVariableDesc() = default;
    TVariableDesc(const TVariableDesc&) = default;
    TVariableDesc& operator=(const TVariableDesc&) = default;

    virtual void SaveToStream(QIODevice& stream) const;
    virtual void LoadFromStream(QIODevice& stream);
    virtual QString GetKey() const { return name; }
    // Texts empty, data type 0, automatic recalculation false.
    virtual void Clear();

    qint32 ReadVersion() const { return m_readVersion; }
    static constexpr qint32 WriteVersion() { return formdesc_io::kItemVersion; }

    QString name;
    QString formula;
    bool autoCalc = false;
    qint32 dataType = kVarUndefined;

private:
    qint32 m_readVersion = -1;
};

using TGridColumns = zq::util::TStoredIdDyn_mas<TGridColDesc*, QString>;

// One row table of a document with its columns. Its key is the system name.
// Its record has no tag and no version.
class TGridDesc {
public:
    TGridDesc() = default;
    virtual ~TGridDesc() = default;
    TGridDesc(const TGridDesc&) = delete;
    TGridDesc& operator=(const TGridDesc&) = delete;

    virtual void SaveToStream(QIODevice& stream) const;
    virtual void LoadFromStream(QIODevice& stream);
    // Texts and SQL empty, manual true, visible false, no columns.
    virtual void Clear();
    QString GetKey() const { return sysName; }

    // The column whose system name equals fieldName, appended when there is
    // none; with overwrite set an existing column takes all given values and
    // loses its automatic recalculation, else it stays as it is.
    TGridColDesc* AddColumn(const QString& fieldName, const QString& caption, const QString& sysName,
                            bool visible, bool enabled, qint32 alignment, qint32 width, bool overwrite,
                            const QString& formula = {}, bool required = false);
    // The column whose system name is name, or a new one named name.
    TGridColDesc* AddColumnByName(const QString& name);
    // Appends "UUS_COL" with the smallest free number 1..99999 and returns
    // its index; -1 when every such name is taken.
    int NewColumn();
    // One line per column: field name, separator, caption, separator,
    // system name.
    void ListColumns(QStringList& lines, const QString& separator) const;
    // Exact, case-sensitive match of the system name, or nullptr.
    TGridColDesc* findColumn(const QString& key) const { return m_columns.FindObject(key); }

    TGridColumns& Columns() { return m_columns; }
    const TGridColumns& Columns() const { return m_columns; }

    QString name;    // as shown in the editor's table list
    QString caption; // the table heading
    QString sysName;
    bool manual = true; // false: the rows come from the SQL text
    bool visible = false;
    QStringList sqlText;

private:
    TGridColumns m_columns;
};

// The smallest n in 1..maxNumber for which prefix + n is not in taken, or 0.
int firstFreeNumberedName(const QString& prefix, int maxNumber, const QStringList& taken);

} // namespace zq::ui
