// The page's elements, by the ids whist.html gives them.

export const byId = (id) => document.getElementById(id);
