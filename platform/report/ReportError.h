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

}  // namespace qrv::report
