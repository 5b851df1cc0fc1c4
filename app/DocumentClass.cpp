/*
 * Builds the document through a shared_ptr, since its constructor is private. It is returned only
 * after the container holds it, it has booted and it has received ADDED_TO_STAGE.
 */
#include "app/DocumentClass.h"

#include "framework/events/Event.h"

std::shared_ptr<DocumentClass> DocumentClass::create(framework::display::DisplayObjectContainer& current) {
  std::shared_ptr<DocumentClass> document(new DocumentClass());
  current.addChild(document);
  document->boot();
  framework::events::Event added(framework::events::Event::ADDED_TO_STAGE);
  document->dispatchEvent(added);
  return document;
}
