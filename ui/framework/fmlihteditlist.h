#pragma once

#include "ui/framework/fmbaaskoodnimi.h"
#include "ui/framework/fmlisttransbaas.h"

namespace zq::ui {

// An editable list of codes and names over the caller's dataset, optionally
// with a third text or translation column. Rows are added and changed in a
// TfmBaasKoodNimi dialog that the list extends with the third field; each
// row is posted and committed-retaining through the dataset's own
// transaction (the list opens none). After OK the caller reads ResultKey,
// ResultName and ResultText.
class TfmLihtEditList : public TfmListTransBaas {
    Q_OBJECT
public:
    TfmLihtEditList(TWindowServices& services, QWidget* owner, zq::db::DataSet* dataSet,
                    const QString& caption, const QString& keyField, const QString& nameField,
                    const QString& locateValue, bool keyEditable, const QString& textField = {},
                    bool isTranslation = false);

    QString KeyField;
    QString NameField;
    bool KeyEditable = false;
    QString TextField;
    bool IsTranslation = false;
    QString ResultText;

    void SetResult() override;
    TFormClass GetEditFormClass() override;
    void InitEditForm(QDialog* form) override;
    // The list's statement is the caller's: a search runs it again as it is.
    void BuildSelectSQL(QStringList& statementLines) override;

    bool DBGrid1KeyPress(QKeyEvent* key);
};

} // namespace zq::ui
