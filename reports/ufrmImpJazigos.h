#pragma once
// "Relatório de Jazigos Ocupados e Vazios": every plot of one cemetery place with the state of its
// first drawers, the contract that holds it, when and how it was defined and whether the contract
// has events, grouped by sector and block with free and occupied counts ("Jazigos.fr3"). A vertical
// place is told as "Ala" and "Bloco" with its first drawer only, on the layout's vertical page. The
// query is reports/RelatorioDeJazigos.h.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmImpJazigos;
}
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TfrmImpJazigos : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpJazigos(QWidget* parent = nullptr);
    ~TfrmImpJazigos() override;

    QComboBox* cbbLocal;
    QLabel* lblSetor;
    QLabel* lblQuadra;
    QListWidget* clbSetor;
    QListWidget* clbQuadra;
    QListWidget* clbTipoJazigo;
    QCheckBox* chkSetor;
    QCheckBox* chkQuadra;
    QCheckBox* chkTipoJazigo;
    QComboBox* cbbSituacao;
    QGroupBox* rgEventos;
    QCheckBox* chkPeriodo;
    QLineEdit* edtFIm;
    QPushButton* btnVisualiza;
    // The places, open while the window lives: the chosen place's flVertical is read from it.
    qrv::db::Query qryLocal;
    qrv::db::Query qryDados;
    // Data set "Relatorio": one row per plot.
    qrv::db::Query qryRelatorio;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override;
    QString ArquivoDoRelatorio() const override { return QStringLiteral("Jazigos.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;
    void AjustaRelatorio(qrv::report::Report& relatorio) override;

private:
    void MontaLocal();
    void MontaSetor();
    void MontaQuadra();
    void MontaTipoJazigo();
    void cbbLocalChange();
    void clbSetorClickCheck();
    void chkSetorClick(bool marcado);
    void chkPeriodoClick();
    // The chosen place's flVertical, from qryLocal (false with no place chosen).
    bool LocalVertical() const;
    // The index of the radio chosen in "Filtro Por Eventos".
    int EventoEscolhido() const;

    QString m_textoSetor;
    QString m_textoQuadra;
    bool m_vertical = false;
    std::unique_ptr<Ui::TfrmImpJazigos> ui;
};
