-- The interface layout: element records, list rows, depth order, billboards and clicks.
local function nuevoJuego()
	local J = compilar("motor/juego", getfenv())()
	J.empezar()
	return J, J.W
end

-- Builds an interface object: class, properties, children.
local function el(W, clase, props, hijos)
	local o = W.nuevo(clase)
	for k, v in props or {} do
		o[k] = v
	end
	for _, h in hijos or {} do
		h.Parent = o
	end
	return o
end

local function ud2(a, b, c, d)
	return { a, b, c, d }
end

-- Record i (from 0) of J.dibujo as an array of its 25 floats (index from 0).
local function registro(J, i)
	local r = {}
	for k = 0, 24 do
		r[k] = buffer.readf32(J.dibujo, 100 * i + 4 * k)
	end
	return r
end

-- The records of this layout, by text: left, top, width, height.
local function porTexto(J, n, textos)
	local t = {}
	for i = 1, n do
		local r = registro(J, i - 1)
		t[textos[i]] = r
	end
	return t
end

local function pantalla(W, J, hijos, props)
	local sg = el(W, "ScreenGui", props or {}, hijos)
	sg.Parent = W.jugador.PlayerGui
	return sg
end

caso("fila de UIListLayout: 65, 175 y 235", function()
	local J, W = nuevoJuego()
	local U = W.geo.UDim
	local fila = el(W, "Frame", { Size = ud2(0, 400, 0, 40), Position = ud2(0, 20, 0, 30) }, {
		el(W, "UIListLayout", { Padding = U.new(0, 10) }),
		el(W, "TextLabel", { Text = "b", Size = ud2(0, 50, 0, 20), LayoutOrder = 2, Position = ud2(0, 999, 0, 999), AnchorPoint = { X = 1, Y = 1 } }),
		el(W, "TextLabel", { Text = "a", Size = ud2(0, 100, 0, 20), LayoutOrder = 1 }),
		el(W, "TextLabel", { Text = "c", Size = ud2(0, 100, 0, 20), LayoutOrder = 3 }),
	})
	pantalla(W, J, { fila })
	local n, textos = J.interfaz(1280, 720)
	igual(n, 4)
	local t = porTexto(J, n, textos)
	for _, k in { { "a", 65 }, { "b", 175 }, { "c", 235 } } do
		cerca(t[k[1]][0] - 20, k[2], 1e-4, "izquierda de " .. k[1])
		cerca(t[k[1]][1], 30, 1e-4, "arriba de " .. k[1])
	end
	igual(textos[1], "", "el marco no tiene texto")
end)

caso("tamaño, posición, ancla y escala", function()
	local J, W = nuevoJuego()
	local casos = {
		-- size, position, anchor, scale, expected x, y, w, h
		{ ud2(0.5, 10, 0.25, 0), ud2(0.5, 0, 0.5, 0), { X = 0.5, Y = 0.5 }, 2, 310, 270, 660, 180 },
		{ ud2(0, 100, 0, 50), ud2(0, 10, 1, -60), { X = 0, Y = 0 }, 1, 10, 660, 100, 50 },
		{ ud2(0, 100, 0, 50), ud2(1, -10, 0, 10), { X = 1, Y = 0 }, 1.5, 1280 - 15 - 150, 15, 150, 75 },
	}
	for i, k in casos do
		local sg = pantalla(W, J, {
			el(W, "UIScale", { Scale = k[4] }),
			el(W, "Frame", { Size = k[1], Position = k[2], AnchorPoint = k[3] }),
		})
		local n = J.interfaz(1280, 720)
		igual(n, 1, "caso " .. i)
		local r = registro(J, 0)
		for j = 0, 3 do
			cerca(r[j], k[5 + j], 1e-3, "caso " .. i .. " campo " .. j)
		end
		sg:Destroy()
	end
end)

caso("orden de dibujo: ZIndex estable, hijos tras el padre, invisibles fuera", function()
	local J, W = nuevoJuego()
	local function f(texto, z, hijos, visible)
		return el(W, "TextLabel", { Text = texto, Size = ud2(0, 10, 0, 10), ZIndex = z, Visible = visible ~= false }, hijos)
	end
	pantalla(W, J, {
		f("uno", 1, { f("uno.hijo", 5) }),
		f("dos", 1),
		f("cero", 0),
		f("oculto", 0, { f("bajo oculto", 9) }, false),
		f("alto", 3),
	})
	pantalla(W, J, { f("apagada", 9) }, { Enabled = false })
	pantalla(W, J, { f("segunda", 0) })
	local n, textos = J.interfaz(1280, 720)
	igual(table.concat(textos, ",", 1, n), "cero,uno,uno.hijo,dos,alto,segunda")
end)

caso("campos de cada registro", function()
	local J, W = nuevoJuego()
	local C3, U = W.geo.Color3, W.geo.UDim
	local E = J.Enum
	pantalla(W, J, {
		el(W, "UIScale", { Scale = 2 }),
		el(W, "TextButton", {
			Text = "hola",
			Size = ud2(0, 100, 0, 40),
			BackgroundColor3 = C3.new(0.1, 0.2, 0.3),
			BackgroundTransparency = 0.25,
			TextColor3 = C3.new(0.4, 0.5, 0.6),
			TextTransparency = 0.5,
			TextSize = 18,
			TextWrapped = true,
			RichText = true,
			TextXAlignment = E.TextXAlignment.Right,
			TextYAlignment = E.TextYAlignment.Top,
			TextStrokeTransparency = 0.4,
			ZIndex = 1,
		}, {
			el(W, "UICorner", { CornerRadius = U.new(0.5, 4) }),
			el(W, "UIPadding", { PaddingLeft = U.new(0, 6), PaddingTop = U.new(0.5, 3) }),
			el(W, "UIStroke", { Color = C3.new(0.7, 0.8, 0.9), Transparency = 0.2, Thickness = 3 }),
		}),
		el(W, "TextLabel", { Text = "escalado", Size = ud2(0, 10, 0, 10), TextScaled = true, ZIndex = 2 }),
		el(W, "Frame", { Size = ud2(0, 10, 0, 10), ZIndex = 3 }, {
			el(W, "UIStroke", { Enabled = false }),
		}),
	})
	local n, textos = J.interfaz(1280, 720)
	igual(n, 3)
	local r = registro(J, 0)
	local esperado = {
		[2] = 200, [3] = 80,
		[4] = 0.1, [5] = 0.2, [6] = 0.3, [7] = 0.75,
		[8] = 0.5 * 80 + 4 * 2,
		[9] = 0.4, [10] = 0.5, [11] = 0.6, [12] = 0.5,
		[13] = 36, [14] = 1, [15] = 1, [16] = 2 + 3 * 0, [17] = 0.6,
		[18] = 12, [19] = 6,
		[20] = 0.7, [21] = 0.8, [22] = 0.9, [23] = 0.8, [24] = 6,
	}
	for k, v in esperado do
		cerca(r[k], v, 1e-5, "botón campo " .. k)
	end
	igual(textos[1], "hola")
	local s = registro(J, 1)
	local esperadoEscalado = { [8] = 0, [13] = -1, [14] = 1, [15] = 0, [16] = 4, [17] = 0, [18] = 0, [24] = 0,
		[4] = 1, [5] = 1, [6] = 1, [7] = 1, [9] = 0, [12] = 1 }
	for k, v in esperadoEscalado do
		cerca(s[k], v, 1e-6, "etiqueta campo " .. k)
	end
	local m = registro(J, 2)
	cerca(m[13], 0, 0, "un marco no tiene tamaño de texto")
	cerca(m[24], 0, 0, "borde apagado")
	igual(textos[3], "")
end)

caso("a lo sumo 1999 registros; un botón de más aún recibe el clic", function()
	local J, W = nuevoJuego()
	local hijos = {}
	for i = 1, 2100 do
		hijos[i] = el(W, "Frame", { Size = ud2(0, 1, 0, 1) })
	end
	local pulsaciones = 0
	local boton = el(W, "TextButton", { Size = ud2(0, 50, 0, 50), Position = ud2(0, 500, 0, 500) })
	boton.Activated:Connect(function()
		pulsaciones += 1
	end)
	hijos[2101] = boton
	pantalla(W, J, hijos)
	local n, textos = J.interfaz(1280, 720)
	igual(n, 1999)
	igual(#textos, 1999)
	igual(J.clic(520, 520, true), true)
	igual(pulsaciones, 1)
end)

caso("tamaño de pantalla: AbsoluteSize solo cuando cambia", function()
	local J, W = nuevoJuego()
	local sg = pantalla(W, J, {})
	local avisos = 0
	sg:GetPropertyChangedSignal("AbsoluteSize"):Connect(function()
		avisos += 1
	end)
	J.interfaz(1280, 720)
	igual(avisos, 0, "el tamaño inicial no cambia nada")
	J.interfaz(800, 600)
	igual(avisos, 1)
	igual(sg.AbsoluteSize.X, 800)
	igual(sg.AbsoluteSize.Y, 600)
	igual(W.pantalla.X, 800)
	J.interfaz(800, 600)
	igual(avisos, 1, "el mismo tamaño no se reasigna")
end)

caso("letreros flotantes: recorte, orden y tamaño", function()
	local J, W = nuevoJuego()
	local CF = W.geo.CFrame
	-- The camera at the origin looking along -Z.
	J.camara.poner(2)
	W.espacio.CurrentCamera.CFrame = CF.new(0, 0, 0)
	local flota = el(W, "Folder", { Name = "Flota" })
	local otra = el(W, "Folder", { Name = "Adornos" })
	local function letrero(texto, z, props, padre)
		local p = el(W, "Part", { CFrame = CF.new(0, 0, z) })
		local bb = el(W, "BillboardGui", props or {}, {
			el(W, "TextButton", { Text = texto, Size = ud2(1, 0, 1, 0) }),
		})
		bb.Size = bb.Size or ud2(2, 0, 1, 10)
		bb.Parent = p
		p.Parent = padre or flota
		return p, bb
	end
	local modelo = el(W, "Model", { Name = "Grupo" })
	modelo.Parent = flota
	letrero("cerca", -10, nil, modelo)
	letrero("lejos", -40)
	letrero("justo a 4", -4)
	letrero("detrás", 10)
	letrero("pasado su alcance", -30, { MaxDistance = 20 })
	letrero("apagado", -20, { Enabled = false })
	letrero("fuera de las carpetas", -15, nil, otra)
	-- A billboard whose parent is not a part has no point in the world.
	el(W, "BillboardGui", { Size = ud2(2, 0, 1, 0) }, {
		el(W, "TextButton", { Text = "sin pieza", Size = ud2(1, 0, 1, 0) }),
	}).Parent = modelo
	local _, alzado = letrero("alzado", -20, { StudsOffsetWorldSpace = vector.create(0, 5, 0) })
	flota.Parent = W.espacio
	otra.Parent = W.espacio
	local n, textos = J.interfaz(1280, 720)
	igual(table.concat(textos, ",", 1, n), "lejos,alzado,cerca")
	local f = 360 / math.tan(math.rad(70) / 2)
	local t = porTexto(J, n, textos)
	local k = f / 10
	cerca(t.cerca[2], 2 * k, 1e-3, "ancho en studs")
	cerca(t.cerca[3], k + 10, 1e-3, "alto en studs más píxeles")
	cerca(t.cerca[0] + t.cerca[2] / 2, 640, 1e-3, "centrado en x")
	cerca(t.cerca[1] + t.cerca[3] / 2, 360, 1e-3, "centrado en y")
	cerca(t.alzado[1] + t.alzado[3] / 2, 360 - 5 * f / 20, 1e-3, "desplazado hacia arriba")
	igual(J.clic(640, 360, true), false, "los letreros no se pulsan")
	-- The list is searched again only after half a second of world clock.
	alzado.Enabled = false
	local nuevo = letrero("nuevo", -25)
	igual(select(1, J.interfaz(1280, 720)), 2, "apagado al momento")
	J.paso(0.5, 0, 0)
	W.espacio.CurrentCamera.CFrame = CF.new(0, 0, 0)
	local n2, textos2 = J.interfaz(1280, 720)
	igual(table.concat(textos2, ",", 1, n2), "lejos,nuevo,cerca")
	nuevo:Destroy()
	igual(select(1, J.interfaz(1280, 720)), 2, "destruido deja de verse")
end)

caso("clics sobre botones que se tapan", function()
	local J, W = nuevoJuego()
	local Entrada = W.servicio("UserInputService")
	local log = {}
	local function boton(nombre, x, z)
		local b = el(W, "TextButton", { Text = nombre, Size = ud2(0, 100, 0, 100), Position = ud2(0, x, 0, 0), ZIndex = z })
		b.InputBegan:Connect(function(e)
			table.insert(log, nombre .. ".begin:" .. e.UserInputType.Name .. ":" .. e.KeyCode.Name)
		end)
		b.Activated:Connect(function(...)
			table.insert(log, nombre .. ".activated:" .. select("#", ...))
		end)
		return b
	end
	Entrada.InputEnded:Connect(function(e, usado)
		table.insert(log, "fin:" .. e.UserInputType.Name .. ":" .. tostring(usado))
	end)
	pantalla(W, J, { boton("arriba", 50, 2), boton("abajo", 0, 1) })
	J.interfaz(1280, 720)
	local casos = {
		-- x, y, press, result, log
		{ 10, 10, false, false, "" },
		{ 75, 50, true, true, "arriba.begin:MouseButton1:Unknown,arriba.activated:0" },
		{ 75, 50, false, true, "fin:MouseButton1:true" },
		{ 75, 50, false, false, "" },
		{ 10, 10, true, true, "abajo.begin:MouseButton1:Unknown,abajo.activated:0" },
		{ 500, 500, false, true, "fin:MouseButton1:true" },
		{ 150, 100, true, true, "arriba.begin:MouseButton1:Unknown,arriba.activated:0" },
		{ 0, 0, false, true, "fin:MouseButton1:true" },
		{ 151, 50, true, false, "" },
		{ 50, 101, true, false, "" },
	}
	for i, k in casos do
		table.clear(log)
		igual(J.clic(k[1], k[2], k[3]), k[4], "resultado del caso " .. i)
		igual(table.concat(log, ","), k[5], "eventos del caso " .. i)
	end
end)

caso("de un cuadro al siguiente cada registro refleja lo de ahora", function()
	local J, W = nuevoJuego()
	local C3 = W.geo.Color3
	local a = el(W, "TextLabel", { Text = "a", Size = ud2(0, 10, 0, 10), BackgroundColor3 = C3.new(1, 0, 0), TextSize = 20 }, {
		el(W, "UIStroke", { Color = C3.new(0, 1, 0), Thickness = 3 }),
	})
	local sg = pantalla(W, J, { a })
	J.interfaz(1280, 720)
	local r = registro(J, 0)
	igual(r[4] .. "," .. r[5] .. "," .. r[24], "1,0,3")
	-- The same element changed, then another element in its place.
	a.BackgroundColor3 = C3.new(0, 0, 1)
	a.Position = ud2(0, 5, 0, 0)
	J.interfaz(1280, 720)
	r = registro(J, 0)
	igual(r[0] .. "," .. r[4] .. "," .. r[6], "5,0,1")
	a:Destroy()
	el(W, "Frame", { Size = ud2(0, 30, 0, 40) }).Parent = sg
	local n, textos = J.interfaz(1280, 720)
	igual(n, 1)
	r = registro(J, 0)
	local esperado = { [0] = 0, 0, 30, 40, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0 }
	for k = 0, 19 do
		igual(r[k], esperado[k], "campo " .. k)
	end
	igual(r[24], 0, "sin borde")
	igual(textos[1], "")
end)

caso("un valor de tipo equivocado toma su valor por defecto y se avisa una vez", function()
	local J, W = nuevoJuego()
	local U = W.geo.UDim
	local malo = el(W, "TextLabel", {
		Text = "malo",
		Size = ud2(0, 100, 0, 20),
		Position = "arriba",
		TextSize = "grande",
		BackgroundColor3 = 5,
		TextXAlignment = "Left",
		BackgroundTransparency = {},
	}, { el(W, "UICorner", { CornerRadius = "redondo" }) })
	local sinTamano = el(W, "TextLabel", { Text = "sin tamaño", Size = "grande" })
	local bien = el(W, "TextLabel", { Text = "bien", Size = ud2(0, 50, 0, 10), Position = ud2(0, 7, 0, 9), TextSize = 12 })
	pantalla(W, J, { malo, sinTamano, bien })
	local antes = fallosDelAnfitrion()
	for vuelta = 1, 2 do
		local n, textos = J.interfaz(1280, 720)
		igual(n, 2, "el que no tiene tamaño queda fuera")
		local t = porTexto(J, n, textos)
		local r = t.malo
		igual(r[0], 0, "posición por defecto")
		igual(r[4], 1, "fondo blanco por defecto")
		igual(r[7], 1, "opaco por defecto")
		igual(r[8], 0, "sin radio")
		igual(r[13], 14, "tamaño de texto por defecto")
		igual(r[16], 4, "alineación centrada")
		igual(t.bien[0], 7)
		igual(t.bien[13], 12)
		-- Position, TextSize, BackgroundColor3, TextXAlignment, BackgroundTransparency,
		-- CornerRadius and the other label's Size: each once.
		igual(fallosDelAnfitrion(), antes + 7, "vuelta " .. vuelta)
	end
end)
