#pragma once
// "Listagem de Contratos Preventivos": the contracts on pre-need plans (the word "PREVENTIVO" in the
// plan's name, accents and case ignored) whose grace period ends in a span of dates, by regional,
// administrative branch and branch, each marked whether its grace period is over and whether it ends
// in the current month ("ListagemDeContratosPreventivos.fr3"). The three branch combos cascade.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmImpListagemDeContratosPreventivos;
}
class QComboBox;
class QLineEdit;
class QPushButton;

// Plans whose name holds this word are pre-need plans.
inline const QString kPalavraDoPlanoPreventivo = QStringLiteral("PREVENTIVO");

class TfrmImpListagemDeContratosPreventivos : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpListagemDeContratosPreventivos(QWidget* parent = nullptr);
    ~TfrmImpListagemDeContratosPreventivos() override;

    QComboBox* cbbRegional;
    QComboBox* cbbFilialAdm;
    QComboBox* cbbFilial;
    QLineEdit* edtDtInicio;
    QLineEdit* edtDtFim;
    QPushButton* btnImprimir;
    // Data set "Relatorio": one row per contract.
    qrv::db::Query qryRelatorio;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override { MontaRelatorio(); }
    QString ArquivoDoRelatorio() const override { return QStringLiteral("ListagemDeContratosPreventivos.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override { return {}; }
    QString TextoDeEspera() const override { return QStringLiteral("Gerando visualização...\nAguarde..."); }

private:
    void MontaRegionais();
    void MontaFiliaisAdministrativas();
    void MontaFiliais();
    void MontaRelatorio();

    std::unique_ptr<Ui::TfrmImpListagemDeContratosPreventivos> ui;
};
