#pragma once

#include <QString>

namespace zq::autopost {
class ContInpVar;
class ContVarGroup;
} // namespace zq::autopost

namespace zq::journal {

class TdmKanne;

// What a posting description reads of the document it posts when the
// document is not the journal module's own (an asset act, a payroll
// document, a received e-invoice, a row of an import): the records of each
// group and the values of the input variables, and the document's named
// values in expressions. A module of a document engine answers these
// itself instead.
class TKonteeriVarSource {
public:
    virtual bool FirstInGroup(zq::autopost::ContVarGroup& group) = 0;
    virtual bool NextInGroup(zq::autopost::ContVarGroup& group) = 0;
    virtual void GetContVar(zq::autopost::ContInpVar& var) = 0;
    // A named value of the document; found stays false for a name that is
    // not the document's, which the posting language then reads itself.
    virtual double GetTotalsVar(const QString& name, bool& found, void* extra);

protected:
    ~TKonteeriVarSource() = default;
};

// While it lives, the journal module reads its document's variables from the
// source; the source before it (or none) comes back when it ends.
class TKonteeriVarScope {
public:
    TKonteeriVarScope(TdmKanne& kanne, TKonteeriVarSource& source);
    ~TKonteeriVarScope();
    TKonteeriVarScope(const TKonteeriVarScope&) = delete;
    TKonteeriVarScope& operator=(const TKonteeriVarScope&) = delete;

private:
    TdmKanne& m_kanne;
    TKonteeriVarSource* m_previous;
};

} // namespace zq::journal
