#pragma once
// "Acordos Efetivadas": the agreements (on contracts and on sales) and the plot sales registered in a
// period whose customer paid an installment beyond the first, with value, overdue, paid and open
// amounts; printed from "VendasEfetivadas.fr3" (agreements/RelatoriosDeAcordos.h).
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmEfetivacoes;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TfrmEfetivacoes : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmEfetivacoes(QWidget* parent = nullptr);
    ~TfrmEfetivacoes() override;

    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QComboBox* cbbTipo;
    QComboBox* cbbFilial;
    QComboBox* cbbFuncionario;
    QComboBox* cbbUsuario;
    QCheckBox* chkEfetivas;
    QPushButton* btnVisualizar;

    qrv::db::Query qryRelatorio;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("VendasEfetivadas.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override { return {{QStringLiteral("Relatorio"), &qryRelatorio}}; }
    QList<Variavel> Variaveis() const override;

private:
    void cbbTipoChange();

    std::unique_ptr<Ui::TfrmEfetivacoes> ui;
};
