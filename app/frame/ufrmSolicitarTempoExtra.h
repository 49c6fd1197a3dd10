#pragma once
// The request for extra time at the end of the working schedule: the extra time (hh:mm, up to the
// maximum of parameter 8979) and a justification; a manager approves it outside this program.
#include "app/windows/ufrmSimples.h"

#include <QDateTime>
#include <memory>

namespace Ui {
class TfrmSolicitarTempoExtra;
}

class TfrmSolicitarTempoExtra : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmSolicitarTempoExtra(QWidget* parent = nullptr);
    ~TfrmSolicitarTempoExtra() override;

    QString HorarioMaximo;  // the largest extra time that may be asked for, "hh:mm"

    // The new end of work a request of `horas` (hh:mm) asks for, from the current end.
    static QDateTime TempoSolicitado(const QDateTime& fimDoExpediente, const QString& horas);

protected:
    void FormShow() override;

private:
    void btnGravarClick();
    std::unique_ptr<Ui::TfrmSolicitarTempoExtra> ui;
};
