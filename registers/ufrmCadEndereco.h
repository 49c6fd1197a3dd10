#pragma once
// TfrmCadEndereco: what the address registers (state, city, bairro, district, street) add to the
// stored-procedure register: the homologation right (Homologa, read at show: a new row is stored as
// homologated exactly when the user holds it), the parent chosen through its own register opened as
// a picker, and the parent locked while a record is altered (its picker button disabled and, where
// the register has one, the hint lblAviso shown).
//
// TfrmCadEnderecoVerificado adds, for cities, bairros and streets, the duplicate-name check
// (ExisteIgual) and the similar-name check before a save: a name already under the same parent is
// refused; similar names are offered in a dialog, and taking one of them discards what was typed and
// shows (or, in a picker, returns) the existing row.
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmCad_SP.h"
#include "registers/NomesDeEndereco.h"

class TfrmNomesSemelhantes;

// Operation code of the homologation right.
constexpr int kCodigoHomologacao = 102014010;

class TfrmCadEndereco : public TfrmCad_SP {
    Q_OBJECT
public:
    bool Homologa = false;

protected:
    explicit TfrmCadEndereco(QWidget* parent = nullptr);

    // The parent's picker button locked while altering (nullptr: the parent may always change) and
    // the hint shown meanwhile (nullptr: none).
    virtual QAbstractButton* BotaoDoPai() const { return nullptr; }
    virtual QLabel* AvisoDoPai() const { return nullptr; }
    // Forgets the parent of a new record.
    virtual void ZeraPai() {}
    // The save, once the toolbar's "Grava" was clicked.
    virtual void GravaRegistro() { Grava(); }

    // Opens the register T as a modal picker beside this window; true with the chosen key.
    template <class T>
    bool EscolhePai(int& chave);

    void FormShow() override;
    void tbtIncluiClick() override;
    void tbtAlteraClick() override;
    void tbtCancelaClick() override;
    void tbtGravaClick() override;

    void TravaPai(bool travado);

    // Runs `sql` (one row, key bound as :id) and puts its columns, in order and trimmed, into
    // `edits`; empties them when no row is found.
    static void MostraNomes(const QString& sql, const QVariant& id, const QList<QLineEdit*>& edits);
    // The city of `idCidade` with its state: name, state name, state code.
    static void MostraCidade(int idCidade, QLineEdit* cidade, QLineEdit* estado, QLineEdit* uf);

private:
    bool EscolheNaJanela(const qrv::janelas::TClasseJanela& classe, int& chave);
};

template <class T>
bool TfrmCadEndereco::EscolhePai(int& chave) {
    return EscolheNaJanela(qrv::janelas::ClasseJanela<T>(), chave);
}

class TfrmCadEnderecoVerificado : public TfrmCadEndereco {
    Q_OBJECT
protected:
    explicit TfrmCadEnderecoVerificado(qrv::registers::TNivel nivel, QWidget* parent = nullptr);

    // The name of the record shown (trimmed), set by SetFields.
    QString NomeLembrado;

    virtual QString NomeDigitado() const = 0;
    // The parent names shown on the data page, nearest first (bairro, city, state name, state code).
    virtual QStringList NomesDosPais() const = 0;
    // The refusal of a duplicate name while inserting or altering.
    virtual QString MensagemDeNomeIgual(bool inserindo) const = 0;
    // The register's similar-name dialog with its fields set.
    virtual std::unique_ptr<TfrmNomesSemelhantes> CriaSemelhantes() const = 0;
    // What must hold before the checks (true: go on).
    virtual bool PodeVerificar() { return true; }

    // Duplicate-name check: true when refused (already shown).
    bool ExisteIgual();
    // Similar-name check: the chosen existing key, 0 to save what was typed, -1 when closed without a
    // choice (then nothing is saved and the edit goes on).
    int VerificaSemelhantes();

    void GravaRegistro() override;

private:
    qrv::registers::TNivel m_nivel;
};
