#pragma once
// "Negociações Recebidas": the negotiations whose new invoice was paid in a period, listed by branch with the paid value and date, and a summary by branch ("NegociacoesRecebidas.fr3").
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmImpNegociacoesRecebidas;
}
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmImpNegociacoesRecebidas : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpNegociacoesRecebidas(QWidget* parent = nullptr);
    ~TfrmImpNegociacoesRecebidas() override;

    QLineEdit* edtIni;
    QLineEdit* edtFim;
    QListWidget* clbFilial;
    QCheckBox* chkMarcaTodas;
    QPushButton* btnVisualiza;
    // The keys of the ticked branches joined by ", " (empty: every branch).
    QString idFiliais;
    // Data sets "ListaPago" and "ResumoFilialPago".
    qrv::db::Query qryLista;
    qrv::db::Query qryResumoFilial;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("NegociacoesRecebidas.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;

private:
    std::unique_ptr<Ui::TfrmImpNegociacoesRecebidas> ui;
};
