#pragma once
// A report that cannot be loaded or prepared; the text is shown to the user as it is.
#include <QString>
#include <stdexcept>

namespace qrv::report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString& texto() const { return m_texto; }

private:
    QString m_texto;
};

// The error of an output file that could not be written whole.
[[noreturn]] inline void cannotWrite(const QString& path) {
    throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
}

// Long work on a report (an export, a print, laying out the pages up to a far one) stopped by the
// user: nothing is said, and a file being written is left as it was.
class ReportCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

}  // namespace qrv::report
