#pragma once

#include <QString>

namespace zq::banking {

// What a published report module answers the hub itself, through its
// representative's result calls (TDMEsindajaWrap). A request the module
// does not override goes unanswered: the hub sees no result.
class TDMEsindajaAllikas {
public:
    virtual ~TDMEsindajaAllikas() = default;

    virtual void Vabasta() {}
    virtual void GetFieldAsString(const QString& /*fieldName*/) {}
    virtual void GetFieldAsInteger(const QString& /*fieldName*/) {}
    virtual void GetFieldAsDouble(const QString& /*fieldName*/) {}
    virtual void GetFieldAsDate(const QString& /*fieldName*/) {}
    virtual void GetFieldIsNull(const QString& /*fieldName*/) {}
    virtual void LeiaDataSet(const QString& /*dataSetName*/) {}
};

// The owner's answers to the hub's walk over one published dataset that has
// no dataset of its own attached (TDSEsindajaWrap), each through the
// wrapper's result calls. The owner of several such datasets gives each its
// own object. Drilldown and Vabasta are notices only the owner hears; by
// default nothing happens.
class TDSEsindajaAllikas {
public:
    virtual ~TDSEsindajaAllikas() = default;

    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Last() = 0;
    virtual void Prev() = 0;
    virtual void GetFieldAsString(const QString& fieldName) = 0;
    virtual void GetFieldAsInteger(const QString& fieldName) = 0;
    virtual void GetFieldAsDouble(const QString& fieldName) = 0;
    virtual void GetFieldAsDate(const QString& fieldName) = 0;
    virtual void GetFieldIsNull(const QString& fieldName) = 0;
    virtual void GetIsEmpty() = 0;
    virtual void GetRecordCount() = 0;
    virtual void GetFirstFieldName() = 0;
    virtual void GetNextFieldName() = 0;
    virtual void Locate(const QString& fieldName, const QString& value) = 0;

    virtual void Drilldown(const QString& /*fieldName*/) {}
    virtual void Vabasta() {}
};

} // namespace zq::banking
