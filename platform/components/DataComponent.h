#pragma once
// What the in-house data components share: the connect step that start-up's
// component check runs, one component after another. A component connects
// when the shared connection answers and reaches the tables it works on.
#include "platform/components/Connection.h"

#include <QStringList>

namespace cd {

class DataComponent {
public:
    virtual ~DataComponent() = default;
    DataComponent(const DataComponent &) = delete;
    DataComponent &operator=(const DataComponent &) = delete;

    // The connect step: true when connected. A database that refuses is a
    // component that did not connect (false), not an error.
    bool InitConnection(const ConnectionSource &source);
    bool isConnected() const { return connected_; }

protected:
    // The tables whose presence the connect step checks.
    explicit DataComponent(QStringList tables) : tables_(std::move(tables)) {}
    // The shared connection; throws db::DbError before the connect step.
    db::Database &db() const;
    // What a component reads once it reaches its tables; a failure (a
    // db::DbError) is a component that did not connect.
    virtual void connected() {}

private:
    QStringList tables_;
    ConnectionSource source_;
    bool connected_ = false;
};

// "LASTNAME, FIRSTNAME MIDDLENAME" as the lists and forms show a person,
// parts trimmed and empty parts left out.
QString listName(const QString &lastName, const QString &firstName, const QString &middleName);

} // namespace cd
