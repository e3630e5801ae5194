#pragma once

#include "core/db/ui/choicebindings.h"
#include "core/db/ui/fieldbinding.h"
#include "core/db/ui/lookupcombobinding.h"
#include "core/db/ui/textbindings.h"

#include <QList>
#include <QObject>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

namespace zq::db {

// The data-aware controls of one form: makes the bindings and owns them.
//
//   DataControls controls(this);
//   controls.bind(ui.edNimi, &mainSource, "NIMI");
//   controls.bind(ui.cbAktiivne, &mainSource, "AKTIIVNE");      // 1 / 0
//   controls.bindLookup(ui.dblcValuuta, &mainSource, "VAL_KOOD", &valuutadSource, "VAL_KOOD", "NIMI");
//
// Binding a widget again replaces its earlier binding.
class DataControls : public QObject {
    Q_OBJECT
public:
    explicit DataControls(QObject* parent = nullptr);
    ~DataControls() override;

    LineEditBinding& bind(QLineEdit* edit, DataSource* source, const QString& fieldName);
    MemoBinding& bind(QPlainTextEdit* memo, DataSource* source, const QString& fieldName);
    MemoBinding& bind(QTextEdit* memo, DataSource* source, const QString& fieldName);
    LabelBinding& bind(QLabel* label, DataSource* source, const QString& fieldName);
    CheckBoxBinding& bind(QCheckBox* box, DataSource* source, const QString& fieldName,
                          const QString& valueChecked = {}, const QString& valueUnchecked = {});
    // Fixed items: the item's text is the stored value, or values[i] when given.
    ComboBoxBinding& bind(QComboBox* combo, DataSource* source, const QString& fieldName,
                          const QStringList& values = {});
    DateEditBinding& bindDate(QLineEdit* edit, DataSource* source, const QString& fieldName);
    RadioGroupBinding& bindRadioGroup(QWidget* container, DataSource* source, const QString& fieldName,
                                      const QStringList& values = {});
    LookupComboBinding& bindLookup(QComboBox* combo, DataSource* source, const QString& fieldName,
                                   DataSource* listSource, const QString& keyField,
                                   const QString& listFields);
    // A lookup field: the list comes from the field's lookup definition.
    LookupComboBinding& bindLookup(QComboBox* combo, DataSource* source, const QString& lookupFieldName);

    // The binding of a widget made here, or nullptr.
    FieldBinding* binding(const QWidget* widget) const;
    QList<FieldBinding*> bindings() const;
    // Drops the binding of a widget (the widget keeps what it shows).
    void unbind(QWidget* widget);

    // Writes every pending change; throws the first refusal (the rest stay pending).
    void updateRecord();
    // Drops every pending change.
    void reset();
    // The read-only switch of every binding.
    void setReadOnly(bool readOnly);
    // Whether any binding holds a change that its field does not have yet.
    bool isModified() const;

private:
    template <class B, class W, class... Args> B& make(W* widget, Args&&... args);
};

} // namespace zq::db
