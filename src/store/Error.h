#pragma once

#include <QString>

#include <utility>
#include <variant>

namespace qv {

// Error numbers the log and several messages name; they keep their customary values.
namespace err {
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceUnavailable = 68;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int InvalidPropertyValue = 380;
inline constexpr int InvalidPicture = 481;
// A dialog (printer, font) closed with Cancel.
inline constexpr int CancelSelected = 32755;
} // namespace err

// The standard description of an error number, as written to QV.log.
QString errorDescription(int number);

struct Error {
    int number = 0;
    QString description; // the number's standard description, or a more precise one
    QString path;        // the file concerned, when there is one

    static Error of(int number, const QString& path = {}) { return {number, errorDescription(number), path}; }
    static Error of(int number, const QString& path, const QString& description) {
        return {number, description, path};
    }
    // One line for stderr or a message box.
    QString text() const;
};

// A value or the error that prevented it.
template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : data_(std::move(value)) {}
    Result(Error error) : data_(std::move(error)) {}

    bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(data_); }
    const T& value() const { return std::get<0>(data_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<1>(data_); }
    T valueOr(T fallback) const { return ok() ? value() : std::move(fallback); }

private:
    std::variant<T, Error> data_;
};

// Success or the error that stopped the operation.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error)), failed_(true) {}
    static Status success() { return {}; }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return error_; }

private:
    Error error_;
    bool failed_ = false;
};

} // namespace qv
