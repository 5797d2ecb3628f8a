/*
 * Edits a whole drawing: lists a block's main entities, renames a layer along with the entities on
 * it, sets a header variable, and makes one drawing's model space a block of another. Transfer
 * carries that last step. Each copied object is adopted into the target with a fresh handle, and
 * its owner handle is remapped to the copy of its main entity. Any layer, linetype, style,
 * application or block it uses that the target lacks is copied along, blocks recursively through
 * CopyObjects. Edits of BLOCKS call DefinitionsChanged so that what is derived from the
 * definitions is built again.
 */
#include "platform/drawing/drawing_edits.h"

#include <algorithm>
#include <map>
#include <set>

namespace db {
namespace {

bool InPaperSpace(const Object& entity) { return GroupInt(entity.groups, 67) == 1; }

Section& BlocksSection(Database& db) {
  if (Section* s = FindSection(db, "BLOCKS")) return *s;
  // A new BLOCKS goes before the first of ENTITIES or OBJECTS, or last when there is neither.
  auto at = std::find_if(db.sections.begin(), db.sections.end(),
                         [](const Section& s) { return s.name == "ENTITIES" || s.name == "OBJECTS"; });
  // Inserting can reallocate the section list, so a Section reference taken before this call must
  // not be used after it.
  DefinitionsChanged(db);
  return *db.sections.insert(at, Section{"BLOCKS", {}, {}});
}

// The groups of an object as another drawing takes it: without its own handle and
// its links to objects of the drawing it came from.
GroupList Transferable(const GroupList& groups) {
  GroupList out;
  for (const Group& g : groups)
    if (g.code != 5 && g.code != 105 && g.code != 102 && g.code != 330 && g.code != 360) out.push_back(g);
  return out;
}

// Copies objects from another drawing: entities with their sub-entities, the
// records and blocks they use that the target lacks.
class Transfer {
 public:
  Transfer(Database& into, Database& from) : into_(into), from_(from) {}

  // Copies of the given objects in order; sub-entities keep their main entity.
  std::vector<Object*> CopyObjects(const std::vector<Object*>& objects) {
    std::vector<Object*> copies;
    // Maps source handles to their copies' handles. A sub-entity must come after its main entity
    // in the list; an owner not copied earlier in this call maps to 0.
    std::map<std::uint64_t, std::uint64_t> newHandles;
    for (const Object* object : objects) {
      Object copy;
      copy.groups = Transferable(object->groups);
      copy.xdata = object->xdata;
      Object* adopted = AdoptObject(into_, std::move(copy));
      newHandles[object->handle] = adopted->handle;
      if (object->owner) adopted->owner = newHandles[object->owner];
      // Runs after the copy is adopted, so records and blocks it pulls in land behind it in the
      // store.
      Use(*object);
      copies.push_back(adopted);
    }
    return copies;
  }

 private:
  void Use(const Object& entity) {
    const std::string type = entity.Type();
    if (type == "BLOCK" || type == "ENDBLK") return;
    if (const Object* layer = UseRecord("LAYER", GroupText(entity.groups, 8)))
      UseRecord("LTYPE", GroupText(layer->groups, 6));
    UseRecord("LTYPE", GroupText(entity.groups, 6));
    UseRecord("STYLE", GroupText(entity.groups, 7));
    for (const Group& g : entity.xdata)
      if (g.code == 1001)
        if (const auto app = g.AsText()) UseRecord("APPID", *app);
    if (type == "INSERT" || type == "DIMENSION") UseBlock(GroupText(entity.groups, 2));
  }

  // The source's record when the target lacked it and took a copy.
  const Object* UseRecord(std::string_view table, std::string_view name) {
    // The target's record of that name wins; returning nullptr then also stops the layer's
    // linetype from being followed.
    if (name.empty() || FindTableRecord(into_, table, name)) return nullptr;
    const Object* record = FindTableRecord(from_, table, name);
    if (!record) return nullptr;
    Object* copy = AddTableRecord(into_, table, Transferable(record->groups));
    copy->xdata = record->xdata;
    return record;
  }

  void UseBlock(const std::string& name) {
    const SectionRange* range = name.empty() ? nullptr : FindBlockRange(from_, name);
    const Section* source = FindSection(from_, "BLOCKS");
    // A source block without an ENDBLK has its range end at the section's size; such a block is
    // not copied. A block the target already has is kept as it is.
    if (!range || FindBlockRange(into_, name) || range->end == source->objects.size()) return;
    std::vector<Object*> objects;
    // Inclusive bound, so the ENDBLK is copied too.
    for (std::size_t i = range->begin; i <= range->end; ++i)
      if (!source->objects[i]->erased) objects.push_back(source->objects[i]);
    // The definition goes in before its contents are copied, so a block that
    // uses itself is not copied twice.
    BlocksSection(into_).objects.push_back(CopyObjects({objects.front()}).front());
    DefinitionsChanged(into_);
    std::vector<Object*> rest = CopyObjects(std::vector<Object*>(objects.begin() + 1, objects.end()));
    // Copying may have added a section, so the section is looked up again.
    Section& target = BlocksSection(into_);
    target.objects.insert(target.objects.end(), rest.begin(), rest.end());
    DefinitionsChanged(into_);
    // Only drawings that already keep BLOCK_RECORD records get one, so an R12-like drawing without
    // that table stays without it.
    AddBlockRecord(into_, name);
  }

 public:
  static void AddBlockRecord(Database& db, const std::string& name) {
    if (!TableRecords(db, "BLOCK_RECORD").empty() && !FindTableRecord(db, "BLOCK_RECORD", name))
      AddTableRecord(db, "BLOCK_RECORD", {{0, "BLOCK_RECORD"}, {2, name}});
  }

 private:
  Database& into_;
  Database& from_;
};

// The point comes from the group after "$INSBASE"; the origin is used when the variable is missing
// or its value is not a point.
Point3 InsertionBase(Database& db) {
  if (Section* header = FindSection(db, "HEADER"))
    for (std::size_t i = 0; i + 1 < header->head.size(); ++i)
      if (header->head[i].code == 9 && header->head[i].AsText() == "$INSBASE")
        if (const auto p = header->head[i + 1].AsPoint()) return *p;
  return Point3{};
}

}  // namespace

bool BlockEntities(Database& db, std::string_view block, std::vector<Object*>& entities) {
  entities.clear();
  // Sub-entities (those with an owner) are left out; paper-space entities are left out only for
  // model space.
  auto take = [&](const std::vector<Object*>& objects, std::size_t begin, std::size_t end, bool modelSpace) {
    for (std::size_t i = begin; i < end; ++i) {
      Object* o = objects[i];
      if (!o->erased && !o->owner && !(modelSpace && InPaperSpace(*o))) entities.push_back(o);
    }
  };
  if (SameNameNoCase(block, kModelSpaceName)) {
    if (const Section* all = FindSection(db, "ENTITIES")) take(all->objects, 0, all->objects.size(), true);
    return true;
  }
  const SectionRange* range = FindBlockRange(db, block);
  if (!range) return false;
  // begin + 1 passes over the BLOCK head, and end stops before the ENDBLK.
  take(FindSection(db, "BLOCKS")->objects, range->begin + 1, range->end, false);
  return true;
}

void RenameLayer(Database& db, Object& layer, const std::string& name) {
  const std::string old = GroupText(layer.groups, 2);
  auto rename = [&](Object& o) {
    // The old name is compared without regard to case. Only an existing layer group (8) is
    // replaced, in place, so entities without one stay as they are.
    if (Group* g = FindGroup(o.groups, 8); g && SameNameNoCase(GroupText(o.groups, 8), old)) *g = Group(8, name);
  };
  for (const char* section : {"ENTITIES", "BLOCKS"})
    if (Section* s = FindSection(db, section))
      for (Object* o : s->objects) rename(*o);
  // The record's own name changes last, because old must hold the previous name while the entities
  // are compared.
  if (Group* g = FindGroup(layer.groups, 2)) *g = Group(2, name);
  DefinitionsChanged(db);
}

void SetHeaderVariable(Database& db, std::string_view name, int code, const std::string& value) {
  Section* header = FindSection(db, "HEADER");
  // A missing HEADER is made as the first section. Variable names below compare exactly, with
  // case.
  if (!header) header = &*db.sections.insert(db.sections.begin(), Section{"HEADER", {}, {}});
  GroupList& head = header->head;
  for (std::size_t i = 0; i + 1 < head.size(); ++i) {
    if (head[i].code == 9 && head[i].AsText() == name) {
      head[i + 1] = Group{code, value};
      return;
    }
  }
  head.push_back({9, name});
  head.push_back({code, value});
}

void InsertAsBlock(Database& into, const std::string& name, Database& from) {
  Section& blocks = BlocksSection(into);
  if (const SectionRange* old = FindBlockRange(into, name)) {
    const std::size_t begin = old->begin, end = std::min(old->end + 1, blocks.objects.size());
    // Erased objects stay in the store and in byHandle, so their handles are not handed out again.
    // The range end is clipped when the old block has no ENDBLK.
    for (std::size_t i = begin; i < end; ++i) blocks.objects[i]->erased = true;
    blocks.objects.erase(blocks.objects.begin() + begin, blocks.objects.begin() + end);
  }
  Object block;
  // From's insertion base becomes the block's base point.
  block.groups = {{0, "BLOCK"}, {8, "0"}, {2, name}, {70, 0}, {10, InsertionBase(from)}, {3, name}, {1, ""}};
  Object blockEnd;
  blockEnd.groups = {{0, "ENDBLK"}, {8, "0"}};
  blocks.objects.push_back(AdoptObject(into, std::move(block)));
  DefinitionsChanged(into);
  Transfer::AddBlockRecord(into, name);

  std::vector<Object*> modelSpace;
  std::set<std::uint64_t> taken;  // model-space entities, whose sub-entities go along
  const Section* entities = FindSection(from, "ENTITIES");
  for (Object* o : entities ? entities->objects : std::vector<Object*>()) {
    // A sub-entity goes along only when its owner was taken. A main entity is skipped when it lies
    // in paper space.
    if (o->erased || (o->owner ? !taken.count(o->owner) : InPaperSpace(*o))) continue;
    if (!o->owner) taken.insert(o->handle);
    modelSpace.push_back(o);
  }
  Transfer transfer(into, from);
  std::vector<Object*> copies = transfer.CopyObjects(modelSpace);
  // The blocks the entities use went in while they were copied; this one's contents follow its head.
  Section& target = BlocksSection(into);
  const std::size_t begin = FindBlockRange(into, name)->begin;
  // Blocks copied during the transfer were appended after this head. For example, [H, B1, E1]
  // becomes [H, c1, c2, ENDBLK, B1, E1], so the new contents and the ENDBLK sit between the head
  // and those blocks.
  target.objects.insert(target.objects.begin() + static_cast<std::ptrdiff_t>(begin) + 1, copies.begin(), copies.end());
  target.objects.insert(target.objects.begin() + static_cast<std::ptrdiff_t>(begin + 1 + copies.size()),
                        AdoptObject(into, std::move(blockEnd)));
  DefinitionsChanged(into);
}

}  // namespace db
