#pragma once
// TfrmLogin: the window every login passes through. It offers the connections of "Config.ini",
// connects to the chosen one, checks for a newer version, makes sure the workstation has its
// branch, and takes login, password and branch (typed or from the command line).
#include "app/windows/ufrmSimples.h"

#include <QByteArray>
#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

// The company name of a picture row shown for every company, at the login and in the main window.
inline const QString kTodasAsEmpresas = QStringLiteral("-- TODAS AS EMPRESAS --");

namespace Ui { class TfrmLogin; }
class TConexao;

class TfrmLogin : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget* parent = nullptr);
    ~TfrmLogin() override;

    QString LoginTemp;
    QByteArray ImagemPadrao;
    QString ParametroLogin, ParametroSenha, ParametroServidor, ParametroDatabase;
    int ParametroFilial = 0;
    bool FecharComOK = false;
    QMap<QString, QByteArray> DicionarioImagens;  // company trade name -> login picture
    QMap<int, QString> DicionarioFiliais;         // branch -> company trade name

    // The program's command line, read again by the update check.
    QStringList ArgumentosDaLinhaDeComando;
    // Pauses that let the user read the status line (before connecting, before a mandatory update).
    int EsperaAntesDeConectarMs = 1000;
    int EsperaAtualizacaoObrigatoriaMs = 2000;

    // Each of red, green and blue raised to c + c * factor, rounded half to even, within 0..255.
    static QColor ClarearCor(const QColor& cor, double fator);

protected:
    void FormShow() override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    void FormActivate();
    void LeConexoes();
    void MostraCamposLogin(bool Mostrar);
    void AtualizaImagemLogin();
    void MontaFiliais(const QString& Login, int Filial);
    void CarregaImagensLogin();
    bool BaixaInstalador(const QString& URL, QByteArray& dados);
    bool VerificaAtualizacao(bool& Obrigatoria);
    bool ConectarServidor(const QString& Mensagem);
    bool PosConexao();
    bool DefineFilialDoComputador();
    void cmbConexaoChange(int indice);
    void lblEntrarClick();
    void GravaFilialDoUsuario(int idPessoa, int idFilial);
    void PintaEntrar(double fator);
    void Encerra();
    static void Espera(int ms);

    std::unique_ptr<Ui::TfrmLogin> ui;
    QByteArray m_imagemMostrada;
    bool m_ativada = false;
    bool m_encerrar = false;
};
