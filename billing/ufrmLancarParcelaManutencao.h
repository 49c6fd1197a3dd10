#pragma once
// "Lançamento de Parcela de Manutenção": launch type, plan value column and reference range of a
// new maintenance booklet. The opener writes idContrato, idPlano, InicioManutencao and
// flLancamentoAniversario, shows it modally and on OK reads the chosen cbbTipoLancamento key, the
// rgValor index (0 old, 1 current, 2 new value) and the EdtIni and EdtFim texts ("MM/YYYY").
#include "app/windows/ufrmSimples.h"

#include <QComboBox>
#include <QDateTime>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

namespace Ui {
class TfrmLancarParcelaManutencao;
}

class TfrmLancarParcelaManutencao : public TfrmSimples {
    Q_OBJECT
public:
    // The single installment of a year ("anuidade/parcela única").
    static constexpr int kTipoAnuidade = 5;

    explicit TfrmLancarParcelaManutencao(QWidget* parent = nullptr);
    ~TfrmLancarParcelaManutencao() override;

    int idContrato = 0;
    int idPlano = 0;
    QDateTime InicioManutencao;
    bool flLancamentoAniversario = false;

    QTreeWidget* lvPlano;
    QComboBox* cbbTipoLancamento;
    QGroupBox* rgValor;
    QLineEdit* EdtIni;
    QLineEdit* EdtFim;
    QPushButton* btnOK;
    QPushButton* btnCancelar;

    void MontaTipoLancamento();
    void MontaPlanoManutencao();

protected:
    void FormShow() override;

private:
    void btnOKClick();
    // The first refusal of the typed values, or empty; `foco` is the control to correct.
    QString Recusa(QWidget*& foco) const;

    std::unique_ptr<Ui::TfrmLancarParcelaManutencao> ui;
};
