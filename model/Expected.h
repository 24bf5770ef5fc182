#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <variant>

#include "model/LogEntry.h"

// Why a step could not be done, as the user reads it: the message (without
// the output's mark), its weight, where one input is at fault the field as
// the dialogs label it, and where callers tell kinds of failure apart the
// step's own number for this one (the analysis's `AnalysisCode`); 0 when it
// has none.
struct Failure {
    QString message;
    Severity severity = Severity::Error;
    QString field;
    int code = 0;
};

// A failure with this message, for the refusals that name no field.
inline Failure fail(const QString &message, int code = 0)
{
    return {message, Severity::Error, QString(), code};
}

// What a step that may fail gives back: its value, or the failure that says
// why there is none. Every layer reports a refusal so: the caller shows the
// message as it stands.
template <typename T>
class [[nodiscard]] Expected {
public:
    Expected(T value) : m_state(std::in_place_index<0>, std::move(value)) { }
    Expected(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) { }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; only of a success.
    const T &value() const & { return std::get<0>(m_state); }
    T &value() & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    const T *operator->() const { return &value(); }
    T *operator->() { return &value(); }
    const T &operator*() const & { return value(); }
    T &operator*() & { return value(); }
    // The value of a success, else the fallback.
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

    // The failure; only of a refusal.
    const Failure &failure() const { return std::get<1>(m_state); }
    // The failure's message and number; empty and 0 on success.
    QString message() const { return ok() ? QString() : failure().message; }
    int code() const { return ok() ? 0 : failure().code; }

private:
    std::variant<T, Failure> m_state;
};

// A step that gives nothing but success or its failure.
template <>
class [[nodiscard]] Expected<void> {
public:
    Expected() = default;
    Expected(Failure failure) : m_failure(std::move(failure)) { }

    bool ok() const { return !m_failure.has_value(); }
    explicit operator bool() const { return ok(); }

    const Failure &failure() const { return *m_failure; }
    QString message() const { return ok() ? QString() : m_failure->message; }
    int code() const { return ok() ? 0 : m_failure->code; }

private:
    std::optional<Failure> m_failure;
};

// Success of a step that gives nothing.
inline Expected<void> success()
{
    return {};
}
