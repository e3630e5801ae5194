// Posting-language calls ("$NAME(a1; ...)", ledger/autopost/postingfunctions):
// the expression texts of stored posting descriptions.
//
// Input: one byte choosing the requested result type (0-6) and whether a
// posting run is on, then the call text.
// Checks: only EZQError leaves the library (a refused call, an unknown name,
// a conversion the value cannot make); a result of a requested type keeps it.

#include "core/util/error.h"
#include "core/util/evaluator.h"
#include "fuzz/fuzz_support.h"
#include "ledger/autopost/postingfunctions.h"

using namespace zq::autopost;
using zq::util::VarData;

namespace {

// An engine with one input variable and one item group, whose expressions
// are the formula evaluator's and whose nested dollar calls come back here.
class FuzzHost : public PostingFunctionHost {
public:
    bool IsPosting() const override { return posting; }
    bool FindInputVariable(const QString& name, VarData& value) override {
        if (name != QLatin1String("SUMMA"))
            return false;
        value = VarData(VarData::Double);
        value.SetAsDouble(12.5);
        return true;
    }
    bool FindSpecialVar(const QString& name, QString& value) override {
        value = QStringLiteral(" A-1 ");
        return name == QLatin1String("DOK_NR");
    }
    VarData EvalExpression(const QString& text, int type) override {
        // Nested calls inside expressions are bounded like the evaluator's
        // own nesting, so that a deep input ends instead of exhausting the
        // stack.
        if (++depth > 64) {
            --depth;
            throw zq::util::EZQError(QStringLiteral("too deep"));
        }
        struct Leave {
            int& d;
            ~Leave() { --d; }
        } leave{depth};
        // The nested dollar calls come back to this host.
        struct Dollars final : zq::util::EvalCallbacks {
            explicit Dollars(FuzzHost& owner)
                : EvalCallbacks(Dollar)
                , host(owner) {}
            VarData dollar(const QString& call) const override {
                return EvalFunction(host, call, VarData::Double);
            }
            FuzzHost& host;
        } callbacks(*this);
        VarData result(type);
        result.SetAsDouble(zq::util::EvalExpression(text, callbacks));
        return result;
    }
    QDate GetDateOrToday(const QDate& date) override { return date.isValid() ? date : QDate(2024, 1, 31); }
    QString GetPohiVal(const QDate&) override { return QStringLiteral("EUR"); }
    QString GetAsendusVal(const QString& val, const QDate&) override { return val; }
    double GetKurss(const QString&, const QString&, const QDate&) override { return 1.0; }
    double GetValPrec(const QString&) override { return 0.01; }
    QDate GetResKorrasKuni(int) override { return {}; }
    QDate StrToDate(const QString& text) override {
        return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    }
    QString PostedGroupName() override { return QStringLiteral("READ"); }
    bool FirstInGroup(const QString&) override { return true; }
    bool NextInGroup(const QString&) override { return false; }
    bool DetailValue(const QString&, VarData&) override { return false; }

    bool posting = false;
    int depth = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zqfuzz::Input input(data, size);
    const uint8_t options = input.takeByte();
    const QString call = QString::fromUtf8(input.rest());
    FuzzHost host;
    host.posting = (options & 0x80) != 0;
    const int type = (options & 0x7f) % 7;
    try {
        const VarData result = EvalFunction(host, call, type);
        zqfuzz::check(type == 0 || result.GetType() == type, "the result changed its requested type", call);
    } catch (const zq::util::EZQError&) {
    }
    return 0;
}
