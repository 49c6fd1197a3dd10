#pragma once
// "Premiação Inadimplência Cobrador / SubGerente / Gerente": the expense allowance paid for the
// delinquency of one branch's maintenance contracts in one competence month, to a collector of the
// branch (counting only the contracts he collects), to its deputy manager or to its manager. One
// window, told by the table type it pays (qrvTipoTabelaComissao); each of the three menu commands
// opens its own class. The report "ComissaoInadimplencia.fr3" prints the summary by delinquency
// status ("Resumo"), the payment ("Comissao") and a receipt per payment. Two tables or bands that
// would both pay are named in a message instead of paying twice.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"

#include <memory>

namespace Ui {
class TfrmImpComissaoInadimplencia;
}
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmImpComissaoInadimplencia : public TfrmRelatorioPai {
    Q_OBJECT
public:
    ~TfrmImpComissaoInadimplencia() override;

    QComboBox* cbbFilial;
    QComboBox* cbbCobrador;  // the collector window only
    QLineEdit* edtCompetencia;
    QPushButton* btnVisualiza;

    qrv::db::Query qryResumo;

protected:
    // `tipo`: the table type paid (qrv::relatorios::TipoTabelaComissao).
    TfrmImpComissaoInadimplencia(int tipo, QWidget* parent);

    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("ComissaoInadimplencia.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;

private:
    bool EhCobrador() const;
    void MontaFiliais();
    void MontaCobradores();
    // The payment of the chosen branch and month into m_comissao; false (told) when two tables or
    // bands would pay.
    bool MontaComissao();
    void MontaResumo();
    QString NomeDoFuncionario() const;

    const int m_tipo;
    std::shared_ptr<qrv::report::MemoryDataSet> m_comissao;
    std::unique_ptr<Ui::TfrmImpComissaoInadimplencia> ui;
};

class TfrmImpComissaoInadimplenciaCobrador : public TfrmImpComissaoInadimplencia {
    Q_OBJECT
public:
    explicit TfrmImpComissaoInadimplenciaCobrador(QWidget* parent = nullptr);
};

class TfrmImpComissaoInadimplenciaSubGerente : public TfrmImpComissaoInadimplencia {
    Q_OBJECT
public:
    explicit TfrmImpComissaoInadimplenciaSubGerente(QWidget* parent = nullptr);
};

class TfrmImpComissaoInadimplenciaGerente : public TfrmImpComissaoInadimplencia {
    Q_OBJECT
public:
    explicit TfrmImpComissaoInadimplenciaGerente(QWidget* parent = nullptr);
};
