#pragma once
// "Premiação Coordenação Tulom": per branch, the plot-sale commission records of a month times the
// branch's factor in force for the whole month ("Comissao": one line per branch, or the total with
// its words for the receipt), and the records themselves ("Analitico"); layout
// "ComissaoCoordenacao.fr3" with a summary, an analytic and a receipt page, one shown per mode.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/core/Money.h"
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"

#include <memory>
#include <optional>

namespace Ui {
class TfrmImpComissaoCoordenacaoTulom;
}
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace qrv::relatorios {
// The award of a branch: the records counted times its factor; none without a factor.
std::optional<Money> PremiacaoDaCoordenacao(int qtd, const std::optional<Money>& fator);
}  // namespace qrv::relatorios

class TfrmImpComissaoCoordenacaoTulom : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpComissaoCoordenacaoTulom(QWidget* parent = nullptr);
    ~TfrmImpComissaoCoordenacaoTulom() override;

    QLineEdit* edtCompetencia;
    QListWidget* clbFilial;
    QCheckBox* chkMarcaTodos;
    QGroupBox* rgTipo;
    QRadioButton* rbPremiacao;
    QRadioButton* rbAnalitico;
    QRadioButton* rbRecibo;
    QPushButton* btnVisualiza;

    qrv::db::Query qryComissao;
    qrv::db::Query qryAnalitico;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("ComissaoCoordenacao.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override { return {}; }
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;

private:
    void MontaComissao();
    void MontaAnalitico();
    // The records of the month in the chosen branches (none chosen: those of the list); bound on `qry`.
    QString RegistrosDoMes(qrv::db::Query& qry) const;

    QString idFiliais;
    QString dtIni;
    QString dtFim;
    std::shared_ptr<qrv::report::MemoryDataSet> m_comissao;
    std::shared_ptr<qrv::report::MemoryDataSet> m_analitico;
    std::unique_ptr<Ui::TfrmImpComissaoCoordenacaoTulom> ui;
};
