#include "platform/kit/controls/listview/SItemPanelPool.h"

namespace SOUI {

void SItemPanelPool::MakeSpare(SItemPanel* panel) {
  // A spare panel is refilled for another item later: it keeps neither the pointer's hover nor
  // the focus of the item it showed.
  panel->LeaveHover();
  panel->ClearFocus();
  panel->SetVisible(FALSE);
  spare_[panel->GetViewType()].push_back(panel);
}

void SItemPanelPool::BeginPass(int first, int last) {
  previous_.clear();
  for (SItemPanel* p : visible_) {
    if (p->GetItemIndex() >= first && p->GetItemIndex() <= last) previous_[p->GetItemIndex()] = p;
    else MakeSpare(p);
  }
  visible_.clear();
}

SItemPanel* SItemPanelPool::Bind(int index, DWORD state, ILvAdapter* adapter, pugi::xml_node xmlTemplate,
                                 SWindow* parent) {
  int type = adapter->getItemViewType(index, state);
  SItemPanel* panel = nullptr;
  auto it = previous_.find(index);
  if (it != previous_.end() && it->second->GetViewType() == type) {
    panel = it->second;
    previous_.erase(it);
  } else if (!spare_[type].empty()) {
    panel = spare_[type].back();
    spare_[type].pop_back();
  }
  bool fresh = panel == nullptr;
  if (fresh) {
    panel = new SItemPanel(container_);
    parent->InsertChild(panel);
    panel->SetViewType(type);
  }
  panel->SetItemIndex(index);
  DWORD check = WndState_Check;
  panel->ModifyState(state & check, check & ~state);
  adapter->getView(index, panel, xmlTemplate);
  if (fresh) panel->WatchChildren();
  panel->SetVisible(TRUE);
  visible_.push_back(panel);
  return panel;
}

void SItemPanelPool::EndPass() {
  for (auto& [index, panel] : previous_) MakeSpare(panel);
  previous_.clear();
}

void SItemPanelPool::ReleaseAll() {
  for (SItemPanel* p : visible_) MakeSpare(p);
  visible_.clear();
}

void SItemPanelPool::DestroyAll(SWindow* parent) {
  ReleaseAll();
  for (auto& [type, panels] : spare_)
    for (SItemPanel* p : panels) parent->DestroyChild(p);
  spare_.clear();
}

SItemPanel* SItemPanelPool::Find(int index) const {
  for (SItemPanel* p : visible_)
    if (p->GetItemIndex() == index) return p;
  return nullptr;
}

int SItemPanelPool::Count() const {
  int n = static_cast<int>(visible_.size());
  for (const auto& [type, panels] : spare_) n += static_cast<int>(panels.size());
  return n;
}

void SItemPanelPool::CheckOnly(int index) {
  DWORD check = WndState_Check;
  for (SItemPanel* p : visible_) {
    bool selected = p->GetItemIndex() == index;
    p->ModifyState(selected ? check : 0u, selected ? 0u : check, TRUE);
  }
}

}  // namespace SOUI
