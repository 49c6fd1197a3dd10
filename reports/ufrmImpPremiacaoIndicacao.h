#pragma once
// "Relatório de Premiação - Indicação": the referral awards of a month ("Premiacao"), one group per
// referrer ordered by sale date, and one payment receipt per referrer ("Recibos") with the sum of the
// listed awards in figures and words ("PremiacaoIndicacaoCliente.fr3"). After the preview the user
// may mark the listed unpaid awards as paid, all of them or none.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"

#include <memory>

namespace Ui {
class TfrmImpPremiacaoIndicacao;
}
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmImpPremiacaoIndicacao : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpPremiacaoIndicacao(QWidget* parent = nullptr);
    ~TfrmImpPremiacaoIndicacao() override;

    QLineEdit* edtCompetencia;
    QLineEdit* edtCPFIndicador;
    // "Impressão": "Tudo", "Analítico", "Recibos".
    QGroupBox* rgTipo;
    QRadioButton* rbTudo;
    QRadioButton* rbAnalitico;
    QRadioButton* rbRecibos;
    // "Tipo Pagamento": "Não pago", "Pago", "Tudo".
    QGroupBox* rgTipoPag;
    QRadioButton* rbNaoPago;
    QRadioButton* rbPago;
    QRadioButton* rbTodos;
    QPushButton* btnVisualizar;

    qrv::db::Query qryRelatorio;

protected:
    void MontaFiltros() override {}
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    bool ResultadoImprimivel() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("PremiacaoIndicacaoCliente.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override { return {}; }
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;
    void AposVisualizar() override;

private:
    void MontaRelatorio();
    // The CPF typed, digits only (empty: every referrer).
    QString CpfDigitado() const;
    // Marks the listed sales' referral awards paid in one transaction; false (told) on an error.
    void MarcaComoPagas(const QList<qint64>& vendas);

    QString dtIni;
    QString dtFim;
    QList<qint64> m_vendasNaoPagas;
    std::shared_ptr<qrv::report::MemoryDataSet> m_premiacao;
    std::shared_ptr<qrv::report::MemoryDataSet> m_recibos;
    std::unique_ptr<Ui::TfrmImpPremiacaoIndicacao> ui;
};
