#pragma once
// Opening registers as pickers from another window.
//
// EscolheNoCadastro: a register's list button opens another register (civil status, city, bairro,
// ...) through TGeral::CriaFormSP, modal and not for consultation, at the opener's client origin
// plus 25 pixels to the right; on OK the chosen key comes back in `chave` (the picker's ChaveEscolhida).
//
// AbreSeletor: how the contract, sale, transfer and cremation registers pick a holder, buyer or
// signatory in a person register: the window is created, marked as a picker (Secundaria), given the
// opener's Consulta, placed at the opener's client origin plus 25 pixels right and down, prepared by
// the opener (Inclui, IncluiTitular, ChaveID with LocalizaID) and shown modally. On OK (1) the
// person's key is in the window's ChaveEscolhida() (and in objLocal->Coringa); the window stays alive
// in `janela` for the opener to read (the key, the death-date edit) and release.
#include "app/windows/RegistroDeJanelas.h"
#include "platform/ui/Dialogos.h"

#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>

namespace qrv::registers {

bool EscolheNoCadastro(QWidget& abridor, const qrv::janelas::TClasseJanela& classe, int& chave);

template <class T>
bool EscolheNoCadastro(QWidget& abridor, int& chave) {
    return EscolheNoCadastro(abridor, qrv::janelas::ClasseJanela<T>(), chave);
}

template <class T>
int AbreSeletor(QWidget& abridor, bool consulta, const std::function<void(T&)>& prepara, std::unique_ptr<T>& janela) {
    janela = std::make_unique<T>();
    janela->DefineSecundaria(true);
    janela->DefineFilhaMdi(false);
    janela->hide();
    janela->DefineConsulta(consulta);
    janela->move(abridor.mapToGlobal(QPoint(25, 25)));
    if (prepara) prepara(*janela);
    return qrv::ui::dialogos().executaModal(*janela);
}

// A person register opened as a holder's or buyer's picker: for a new person while the opener is
// inserting (then `tambem` prepares it further, e.g. IncluiTitular), else on the current person `chave`.
template <class T>
int AbreCadastroDePessoa(QWidget& abridor, bool consulta, bool inserindo, int chave, std::unique_ptr<T>& janela,
                         const std::function<void(T&)>& tambem = {}) {
    return AbreSeletor<T>(abridor, consulta, [&](T& p) {
        if (inserindo) {
            p.Inclui = true;
            if (tambem) tambem(p);
        } else {
            p.ChaveID = chave;
            p.LocalizaID = true;
        }
    }, janela);
}

}  // namespace qrv::registers
