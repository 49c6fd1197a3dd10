#pragma once
// "Cadastro de Procurador": the attorney dialog the contract and event registers open modally. The
// CPF comes first (Enter or leaving it looks the attorney up); a registered attorney is loaded and
// "Gravar" updates it, a new CPF gives empty fields and "Gravar" inserts. On OK the opener reads
// idProcurador and the name in EdtNmPessoa. A CPF changed after an attorney was loaded starts a new
// attorney: the one loaded before is never overwritten with another person's data.
#include "app/windows/ufrmSimples.h"
#include "platform/db/StoredProc.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace Ui {
class TfrmCadProcurador;
}

class TfrmCadProcurador : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmCadProcurador(QWidget* parent = nullptr);
    ~TfrmCadProcurador() override;

    // The attorney found or registered; 0 for a new one.
    int idProcurador = 0;

    QLabel* lbltitulo;
    QLineEdit* EdtCdCPF;
    QLineEdit* EdtNmPessoa;
    QLineEdit* EdtCdRG;
    QLineEdit* medtFoneSMS;
    QComboBox* cmbProfissao;
    QLineEdit* EdtNacionalidade;
    QComboBox* cmbEstadoCivil;
    QLineEdit* edtEnderecoProcura;
    QLineEdit* edtNumProcurador;
    QLineEdit* edtBairroProc;
    QLineEdit* edtCidadeProc;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;

    qrv::db::StoredProc SPIqrvProcurador2;
    qrv::db::StoredProc SPUqrvProcurador;

protected:
    void FormShow() override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    // Looks the typed CPF up and opens the fields for editing.
    void RetornaProcurador();
    // A CPF of 11 digits with its check digits; otherwise the refusal is shown, focus on the CPF.
    bool CpfValido(const QString& cpf);
    void HabilitaCampos();
    void btnGravarClick();
    // The ten fields after the CPF.
    QList<QWidget*> Campos() const;
    void LimpaCampos();
    void PassaValores(qrv::db::StoredProc& sp);
    // Runs the write; the refusal or failure already shown when it is not kGravado.
    int Grava(qrv::db::StoredProc& sp, const QString& mensagemDeErro);

    std::unique_ptr<Ui::TfrmCadProcurador> ui;
    // The CPF whose look-up the fields show.
    QString m_cpfConsultado;
};
